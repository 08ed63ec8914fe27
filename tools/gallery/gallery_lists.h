#pragma once
class QWidget;
class QVBoxLayout;

namespace odolux::gallery {
// Adds the trip list and the options list to a gallery panel.
void AddGalleryLists(QWidget* panel, QVBoxLayout* layout);
}  // namespace odolux::gallery

#pragma once
class QWidget;

namespace odolux::gallery {
// A dialog built like a template: controls with markers, group panels, a help panel and a
// bottom bar, decorated by the dialog framework.
QWidget* BuildSampleView(QWidget* parent);
}  // namespace odolux::gallery

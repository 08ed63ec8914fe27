#include "tools/gallery/gallery_lists.h"

#include <QVBoxLayout>
#include <QWidget>

namespace odolux::gallery {
void AddGalleryLists(QWidget*, QVBoxLayout*) {}
}  // namespace odolux::gallery

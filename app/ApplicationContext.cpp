#include "app/ApplicationContext.h"

namespace odolux {

ApplicationContext::ApplicationContext(const ShellEnvironment& environment,
                                       platform::RecordFileSystem& fileSystem)
    : shell(environment), files(fileSystem), options(files.LogbookFile) {}

}  // namespace odolux

#include "admin/MainWindowLink.h"

namespace {

// Set and read on the user-interface thread only.
MainWindowLink* openMainWindow = nullptr;

}  // namespace

MainWindowLink* MainWindowLink::current() {
    return openMainWindow;
}

MainWindowLink::MainWindowLink() {
    openMainWindow = this;
}

MainWindowLink::~MainWindowLink() {
    if (openMainWindow == this)
        openMainWindow = nullptr;
}

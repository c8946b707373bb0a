#include "platform/ui/Host.h"

#include "platform/ui/DesktopHost.h"

namespace ui {

namespace {
Host* installedHost = nullptr;
}

Host& host() {
    static DesktopHost desktop;
    return installedHost ? *installedHost : desktop;
}

void setHost(Host* host) {
    installedHost = host;
}

} // namespace ui

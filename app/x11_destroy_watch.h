#pragma once

#include <QAbstractNativeEventFilter>
#include <QtGlobal>

class QWidget;

namespace brokval {

// When something outside the program destroys the main window's X window
// (a tool such as "xdotool windowclose", a session being torn down), Qt goes
// on running with nothing on screen and the process never ends. Such a
// window counts as closed: the event loop ends and the program exits with
// status 0, as after "Afslut".
class X11DestroyWatch final : public QAbstractNativeEventFilter {
public:
    // Watches `window`, which must be shown (it has its X window then).
    explicit X11DestroyWatch(QWidget& window);
    ~X11DestroyWatch() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    quintptr windowId_;
};

}  // namespace brokval

#include "Umain/spoken_notice.h"

#include <QAccessible>

namespace brokval {

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Announcement"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void SpokenNotice::say(const QString& text) {
    setAccessibleName(text);
    if (isHidden()) {
        show();  // Qt tells the reader that it appears
        return;
    }
    // Once shown it stays shown: hiding and showing a widget again relays out
    // the window around it. The reader is told that it disappeared and
    // appeared, which it speaks as it does the first appearance.
    QAccessibleEvent hidden(this, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

}  // namespace brokval

#include "Umain/spoken_notice.h"

namespace brokval {

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Announcement"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void SpokenNotice::say(const QString& text) {
    // Hidden while renamed, so the reader hears the new text when it appears,
    // also when the text is the same as the last time.
    hide();
    setAccessibleName(text);
    show();
}

}  // namespace brokval

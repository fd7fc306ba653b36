#include "Umain/log_pane.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "log/log_append.h"

namespace brokval {

void AppendToLogPane(QPlainTextEdit& pane, std::string_view line) {
    QTextDocument& document = *pane.document();
    // The last block holds whatever follows the last line break.
    const bool endsOpen = !document.lastBlock().text().isEmpty();
    const std::string piece = LogAppendPiece(endsOpen, line);
    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    end.insertText(QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size())));
}

std::string LogPaneText(const QPlainTextEdit& pane) {
    // toPlainText() would turn non-breaking spaces into plain ones.
    return pane.document()->toRawText().toStdString();
}

}  // namespace brokval

#pragma once

#include <string>
#include <string_view>

class QPlainTextEdit;

namespace brokval {

// Appends one line to the log pane by the log's append rule, after whatever
// the user has typed, without moving the user's own cursor.
void AppendToLogPane(QPlainTextEdit& pane, std::string_view line);

// The pane's text exactly as it holds it (UTF-8), with non-breaking spaces
// kept and line breaks as the document's separators; saving turns them into
// line feeds.
std::string LogPaneText(const QPlainTextEdit& pane);

}  // namespace brokval

#pragma once

#include <exception>
#include <functional>

#include <QString>

namespace brokval {

class ModalBoxes;

// The application's title, which captions its error box: the executable's
// file name without its directory, cut at the first ".", every character
// after the first in lower case.
QString ApplicationTitle(const QString& executablePath);

// The running executable's file name without its directory, extension kept.
QString ExecutableFileName();

// An error message as the error box shows it: a "." is added unless the
// message is empty or already ends in "." or a character below it ("!", ")").
QString WithClosingStop(const QString& message);

// The text the error box shows for an exception: the innermost non-empty
// message of a chain of nested exceptions, with its closing stop; empty for
// an exception that is not a std::exception.
QString ErrorBoxText(const std::exception_ptr& error);

// Shows the error box for an exception, captioned with the application title.
void ShowException(ModalBoxes& boxes, const std::exception_ptr& error);

// Runs one command. An exception does not cross Qt's signal and event frames:
// it ends the command here and is shown in the error box, and the application
// goes on with whatever the command had done before.
void RunCommand(ModalBoxes& boxes, const std::function<void()>& command);

}  // namespace brokval

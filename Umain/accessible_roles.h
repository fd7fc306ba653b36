#pragma once

namespace brokval {

// Tells Qt's accessibility which role the window's own kinds of control
// have: a panel is a heading when it has a caption and a group of controls
// otherwise (never a window, Qt's default for a frame), and a spoken notice
// is a notification. Once, at start, before the window is made.
void InstallAccessibleRoles();

}  // namespace brokval

#pragma once

namespace Content::GUI {

// The task-complete dialog: on a rounded panel "Task complete", the task's title and an "OK" button.
inline constexpr const char* kTaskCompleteDlg = "TaskCompleteDlg";

void RegisterTaskTemplates();

} // namespace Content::GUI

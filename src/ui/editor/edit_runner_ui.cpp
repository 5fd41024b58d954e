/*
 * Runs an edit through the host's runner when one is set, otherwise on its own, showing any error.
 */
#include "ui/editor/edit_runner_ui.h"

#include "ui/common/message_boxes_ui.h"

namespace tc {

bool RunEdit(const TEditRunner& runner, const QString& step, const std::function<void()>& edit) {
    return runner ? runner(step, edit) : RunShowingErrors(edit);
}

} // namespace tc

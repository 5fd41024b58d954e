#include "ui/editor/edit_runner_ui.h"

#include "ui/common/message_boxes_ui.h"

namespace tc {

bool RunEdit(const TEditRunner& runner, const std::function<void()>& edit) {
    return runner ? runner(edit) : RunShowingErrors(edit);
}

} // namespace tc

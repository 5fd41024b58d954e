// Page "Служ.информ." (tsServiceInfo): never shown in the window, printed by the command line.
#include "form/form_grid.h"
#include "form/page_tables.h"

namespace tc::form {

std::span<const TRow> ServiceInfoRows() {
    // Reads all over block 10; the binding only says where.
    static const TRow rows[] = {
        Grid("sgServiceInfo", {"Служ.информ.", "ServiceInfo"}, Bind({10, 0, 60, false}, TCodecKind::Integer)),
    };
    return rows;
}

} // namespace tc::form

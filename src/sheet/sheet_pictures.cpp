#include "sheet/sheet_pictures.h"

#include "form/display_layouts.h"
#include "form/settings_form.h"

namespace tc::sheet {

using namespace tc::form;

namespace {
// Two screens side by side fill the width of an A4 page inside its margins.
constexpr int kScreenWidth = 300;
} // namespace

QList<TSheetPicture> PagePictures(TSettingsForm& form, const TPageRow& page) {
    QList<TSheetPicture> pictures;
    for (const TLayoutRow& l : Layouts()) {
        if (qstrcmp(l.page, page.name) != 0 || !LayoutShown(form, l.layout)) continue;
        // The info panel is a narrow strip; it keeps its own size.
        const int width = l.width < kScreenWidth ? l.width : kScreenWidth;
        for (int s = 0; s < l.screens; ++s)
            pictures << TSheetPicture{l.screens > 1 ? QStringLiteral("#%1").arg(s + 1) : QString(),
                                      LayoutPreview(form, l.layout, s), width};
    }
    return pictures;
}

} // namespace tc::sheet

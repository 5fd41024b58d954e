// One walk over every page table of the settings editor: names, fields, ranges and items that fit.
#include <QSet>
#include <QTest>
#include <cmath>

#include "catalogues/catalogue_context.h"
#include "form/form_grid.h"
#include "form/page_tables.h"
#include "model/settings_model.h"

using namespace tc;
using namespace tc::form;

namespace {

// The raw row name serves as both the failure label and the uniqueness key in everyRow, so two
// rows with the same name count as duplicates even when they sit on different pages.
QString Where(const TRow& r) {
    return QString::fromLatin1(r.name);
}

// Both ends of the range are multiplied by the codec's scale, rounded to the nearest whole number
// and checked against the field's stored Min..Max. For example, limits 0..25.5 with scale 10 give
// raw values 0 and 255, which fit a field whose Max is 255 but not one whose Max is 127. The step
// is not checked here.
bool FitsScaled(const TRow& r, const TLimits& l) {
    const TField& f = r.binding.field;
    const double scale = r.binding.codec.scale;
    for (double v : {l.min, l.max}) {
        // The rounding lets a product such as 0.1 * 10 that lands a hair under 1 still count as
        // the stored value 1.
        const double raw = std::nearbyint(v * scale);
        if (raw < double(f.Min()) || raw > double(f.Max())) return false;
    }
    return true;
}

// Devices whose item lists differ: a plain car, a boat, a hybrid, a truck and a start-level device.
const std::pair<uint16_t, uint8_t> kDevices[] = {{0x0001, 0}, {0x0E01, 0}, {0x0105, 6}, {0x8002, 0},
                                                 {0x0D01, 0}, {0x0F01, 0}, {0x8001, 0}};

} // namespace

class TestFormTables : public QObject {
    Q_OBJECT

  private slots:
    // Each page name must be unique and belong to one of the two page controls. All pcMain pages
    // must come before any pcDisp page, and both forms of the caption must be non-empty.
    void pages() {
        QSet<QString> names;
        // This flag latches on the first pcDisp page, so any pcMain page after that point fails
        // the check below.
        bool inDisplay = false;
        for (const TPageRow& p : FormPages()) {
            QVERIFY2(!names.contains(QLatin1String(p.name)), p.name);
            names << QLatin1String(p.name);
            const QString control = QLatin1String(p.pageControl);
            QVERIFY2(control == QLatin1String("pcMain") || control == QLatin1String("pcDisp"), p.name);
            // pcMain's pages come first, then pcDisp's.
            if (control == QLatin1String("pcDisp")) inDisplay = true;
            QVERIFY2(!(inDisplay && control == QLatin1String("pcMain")), p.name);
            QVERIFY2(!p.caption.text(false).isEmpty() && !p.caption.text(true).isEmpty(), p.name);
        }
        // The page count is fixed, so adding or removing a page means changing this number.
        QCOMPARE(names.size(), 24);
    }

    void everyRow() {
        QSet<QString> names;
        QSet<QString> groups;
        // Group names are gathered before the walk so that a row's group reference is checked
        // against the full set, whatever order the rows come in.
        for (const TGroupRow& g : FormGroups())
            groups << QLatin1String(g.name);
        int rows = 0;
        for (const TPageRow& p : FormPages()) {
            // Pages without a rows function have no rows to check and are skipped.
            if (!p.rows) continue;
            for (const TRow& r : p.rows()) {
                ++rows;
                const QString name = Where(r);
                QVERIFY2(!names.contains(name), qPrintable(name + " twice"));
                names << name;
                // Either a caption function or a non-empty caption is enough.
                QVERIFY2(r.captionFn || !r.caption.text(false).isEmpty(), qPrintable(name));
                QVERIFY2(!r.group || groups.contains(QLatin1String(r.group)), qPrintable(name));

                const TField& f = r.binding.field;
                const TCodec& c = r.binding.codec;
                // The field must lie wholly inside its block. With a 256-byte block, a 4-byte
                // field may start at byte 252 (252 + 4 = 256) but not at byte 253.
                QVERIFY2(f.block >= 0 && f.block < TMK::BlockSlots, qPrintable(name));
                QVERIFY2(f.byte >= 0 && f.byte + f.width <= TMK::BlockSizes[size_t(f.block)],
                         qPrintable(name + " lies outside its block"));

                // Each control kind allows only certain codecs, and some kinds add checks of their
                // own.
                switch (r.kind) {
                case TKind::Spin:
                    QVERIFY2(c.kind == TCodecKind::Integer || c.kind == TCodecKind::Percent,
                             qPrintable(name));
                    QVERIFY2(r.limits.min <= r.limits.max, qPrintable(name));
                    if (c.kind == TCodecKind::Integer) {
                        QVERIFY2(FitsScaled(r, r.limits),
                                 qPrintable(name + ": range does not fit its field"));
                        if (r.alternative.when)
                            QVERIFY2(FitsScaled(r, r.alternative.limits),
                                     qPrintable(name + ": second range"));
                        // Every step lands on a stored value, and the control shows the step's decimals.
                        const double stored = r.limits.step * c.scale;
                        QVERIFY2(stored >= 1 - 1e-9 && std::fabs(stored - std::round(stored)) < 1e-9,
                                 qPrintable(name));
                        // The step must be at least 10 to the power of minus the decimals: one
                        // decimal allows a step of 0.1 but not 0.05, which the control could not
                        // show.
                        QVERIFY2(r.limits.step >= std::pow(10.0, -r.limits.decimals) - 1e-9,
                                 qPrintable(name));
                    } else {
                        // A percent spin needs a 4-byte field and exactly one decimal place.
                        QCOMPARE(f.width, 4);
                        QCOMPARE(r.limits.decimals, 1);
                    }
                    break;
                case TKind::Radio:
                case TKind::List: {
                    // Items come either from a static list or from a function that builds them
                    // from the device.
                    QVERIFY2(!r.items.empty() || r.itemsFn, qPrintable(name + " has no items"));
                    // This is the highest item index. It is -1 for an empty static list, which can
                    // only happen when itemsFn supplies the items instead.
                    const long long last = (long long)r.items.size() - 1;
                    // An Item codec stores the index plus an offset, so offset..last+offset must
                    // fit the field. For example, three items with offset 1 store 1..3.
                    if (c.kind == TCodecKind::Item && !r.itemsFn) {
                        QVERIFY2(last + c.offset <= f.Max() && c.offset >= f.Min(), qPrintable(name));
                    } else if (c.kind == TCodecKind::Lookup) {
                        // A Lookup table holds one stored value per item, each value within the
                        // field, and the fallback must be the index of a real item.
                        QCOMPARE(qsizetype(c.table.size()), qsizetype(r.items.size()));
                        for (int v : c.table)
                            QVERIFY2(v >= f.Min() && v <= f.Max(), qPrintable(name));
                        QVERIFY2(c.fallback >= 0 && c.fallback <= last, qPrintable(name));
                    } else if (c.kind == TCodecKind::OptionBit || c.kind == TCodecKind::MaskBit) {
                        // A bit codec behind a radio or list is a plain two-way choice, so it must
                        // have exactly two items.
                        QCOMPARE(r.items.size(), size_t(2));
                    } else {
                        QVERIFY2(c.kind == TCodecKind::Item || c.kind == TCodecKind::AlarmKind ||
                                     c.kind == TCodecKind::BitGroup,
                                 qPrintable(name));
                    }
                    break;
                }
                case TKind::Check:
                    QVERIFY2(c.kind == TCodecKind::FlagByte || c.kind == TCodecKind::OptionBit ||
                                 c.kind == TCodecKind::MaskBit,
                             qPrintable(name));
                    break;
                case TKind::Text:
                    QCOMPARE(c.kind, TCodecKind::Text);
                    break;
                case TKind::Time:
                    QCOMPARE(c.kind, TCodecKind::TimeOfDay);
                    break;
                case TKind::Date:
                    QCOMPARE(c.kind, TCodecKind::Date);
                    break;
                case TKind::Grid:
                    QVERIFY2(!GridColumns(r.name).empty(), qPrintable(name + " has no columns"));
                    break;
                case TKind::Table:
                    // A table row commits through its own store function, and its items are used
                    // as column headings.
                    QVERIFY2(r.store, qPrintable(name + ": a table commits through its own path"));
                    QVERIFY2(!r.items.empty(), qPrintable(name + " has no column headings"));
                    break;
                case TKind::CodeList:
                    QVERIFY2(r.load && r.store, qPrintable(name + ": a grid loads and stores by hand"));
                    break;
                }
                // Every OptionBit sits in one 32-bit word at byte 0 of block 10, so its bit number
                // must be between 0 and 31.
                if (c.kind == TCodecKind::OptionBit) {
                    QVERIFY2(f.block == 10 && f.byte == 0 && f.width == 4, qPrintable(name));
                    QVERIFY2(c.bit >= 0 && c.bit < 32, qPrintable(name));
                }
                // A MaskBit must fall inside its own field. A 2-byte field allows bits 0..15.
                if (c.kind == TCodecKind::MaskBit)
                    QVERIFY2(c.bit >= 0 && c.bit < 8 * f.width, qPrintable(name));
            }
        }
        // This guards against a walk that passes only because no page yielded any rows.
        QVERIFY(rows > 0);
    }

    // Item lists built from the device and its protocols fit their fields on real devices.
    void builtItemsFit() {
        for (const auto& [code, variant] : kDevices) {
            // ctx is used only to count the device's protocols. Each protocol then gets a context
            // of its own with that protocol selected.
            const TCatalogueContext ctx = TCatalogueContext::For(code, variant);
            // Every block is zero-filled at its full size, so item functions that read the blocks
            // see zeros rather than missing bytes.
            TBlocks blocks;
            for (int k = 0; k < TMK::BlockSlots; ++k)
                blocks[size_t(k)] = QByteArray(TMK::BlockSizes[size_t(k)], '\0');
            for (int prot = 0; prot < ctx.Prots().Count(); ++prot) {
                TCatalogueContext selected = TCatalogueContext::For(code, variant, prot);
                const TFormContext fc{&selected, &blocks, false};
                for (const TPageRow& p : FormPages()) {
                    if (!p.rows) continue;
                    for (const TRow& r : p.rows()) {
                        if (!r.itemsFn) continue;
                        // Only the upper bound is checked here: the last built index plus the
                        // offset must not exceed the field's Max.
                        const long long last = r.itemsFn(fc).size() - 1;
                        const TField& f = r.binding.field;
                        QVERIFY2(last + r.binding.codec.offset <= f.Max(),
                                 qPrintable(QStringLiteral("%1 on model %2").arg(Where(r)).arg(code)));
                    }
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestFormTables)
#include "test_form_tables.moc"

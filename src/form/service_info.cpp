/*
 * Builds the service information table as caption/value text pairs, read from the form's context
 * and settings blocks (mostly block 10), and puts them into the sgServiceInfo grid. ServiceInfo
 * only reads and yields rows in a fixed order, in the form's language. FillServiceInfo splits the
 * pairs into matching caption and value lists for FillGrid. Option rows come from the context's
 * OptionBit. The accelerometer rows are always present but empty on devices without an
 * accelerometer.
 */
#include "form/service_info.h"

#include "common/bytes.h"
#include "common/language.h"
#include "form/form_grid.h"
#include "form/settings_form.h"

namespace tc::form {

namespace {

// Zero-padded upper-case hex: 7 with 2 digits gives "07" and 0xab gives "AB". A value wider than
// `digits` is not cut.
QString Hex(unsigned v, int digits) {
    return QStringLiteral("%1").arg(v, digits, 16, QLatin1Char('0')).toUpper();
}

// The device keeps no other form of its accelerometer calibration than this signed byte.
QString AccelerometerCalibration(const TBlocks& blocks) {
    // Read as signed, so a stored 0xFF shows as -1.
    return QString::number(le::i8(blocks[4], 124));
}

} // namespace

std::vector<std::pair<QString, QString>> ServiceInfo(const TFormContext& c) {
    const bool en = c.english;
    const TBlocks& b = *c.blocks;
    const QByteArray& b10 = b[10];
    std::vector<std::pair<QString, QString>> rows;
    // `number` reads an unsigned byte of block 10. `yesNo` shows the given yes word when the
    // option bit is set, and the language's "No" otherwise.
    auto add = [&](const BiText& caption, const QString& value) {
        rows.emplace_back(caption.text(en), value);
    };
    auto number = [&](int byte) { return QString::number(le::u8(b10, byte)); };
    auto yesNo = [&](int bit, const BiText& yes) {
        return c.OptionBit(bit) ? yes.text(en) : BiText("Нет", "No").text(en);
    };

    add({"Проект", "Project"}, c.Caps().ModelName);
    // The value stays empty when the context has no protocol.
    add({"Протокол", "Protocol"}, c.Prot() ? c.Prot()->Name : QString());
    add({"Вариант реализации", "Implementation variant"}, number(12));
    // The seven subtype bytes are not contiguous: three at 13..15, then four at 52..55. Row i is
    // titled with i + 1.
    static constexpr int kSubTypes[7] = {13, 14, 15, 52, 53, 54, 55};
    for (int i = 0; i < 7; ++i)
        rows.emplace_back(BiText("Подтип %1", "Subtype %1").text(en).arg(i + 1), number(kSubTypes[i]));
    add({"Виртуальный раход", "Virtual expense"}, number(10));
    add({"Адрес ЭБУ", "ECU address"}, Hex(le::u8(b10, 9), 2));
    add({"Нач. дроссель", "Start throttle"}, QString::number(le::i16(b10, 18)));
    QString pids;
    // The 16 PIDs come from bytes 20..51. Bytes 0x01, 0x0C read as "010C", and each PID is
    // followed by a space, so the text ends in one.
    for (int i = 0; i < 16; ++i) // high byte first, unlike the rest of the block
        pids += Hex(unsigned(le::u8(b10, 20 + 2 * i)) << 8 | le::u8(b10, 21 + 2 * i), 4) + QLatin1Char(' ');
    add(BiText::Same("PIDs"), pids);
    // This word is read little-endian, unlike the PID list.
    add(BiText::Same("PIDs Consult"), Hex(le::u16(b10, 16), 4));
    // This counter comes from block 2 byte 46, not block 10.
    add({"Пропуски связи", "Link gaps"}, QString::number(le::u16(b[2], 46)));
    add({"Нужно проводить автоопр.прот.", "It is necessary to perform prot.auto.detect."},
        yesNo(1, {"Да", "Yas"}));
    add({"Нужно определять PIDы", "It is necessary to detect PIDs"}, yesNo(2, {"Да", "Yes"}));
    add({"Нужно опр. тип вирт. расч.", "It is necessary to detect virt.calc.type"}, yesNo(3, {"Да", "Yes"}));
    add({"Это турбодизель", "Is it turbodiesel"}, yesNo(4, {"Да", "Yes"}));
    add({"Расчет турбодиз. по нагр.", "Calc.turbodiesel by load"}, yesNo(9, {"Да", "Yes"}));
    const bool accel = c.Caps().HasAccelerometer;
    // Without an accelerometer both rows keep their captions with empty values, so the table keeps
    // the same rows on every device.
    add({"Макс. температура по акселерометру", "Accelerometer max.temper"},
        accel ? QString::number(le::u8(b[13], 8)) : QString());
    add({"Калибровка акселерометра", "Accelerometer calibration"},
        accel ? AccelerometerCalibration(b) : QString());
    return rows;
}

// The captions and values are built in step, so entry i of each belongs to the same table row.
void FillServiceInfo(TSettingsForm& form) {
    QStringList captions;
    QVariantList values;
    for (const auto& [caption, value] : ServiceInfo(form.Context())) {
        captions << caption;
        values << value;
    }
    FillGrid(form.Control("sgServiceInfo"), {}, captions, values);
}

} // namespace tc::form

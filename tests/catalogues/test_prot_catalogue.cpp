/*
 * Tests how the protocol list is built from a device's capabilities: which entries appear and in
 * what order, which parameter and system ids each one carries, its option slots and flags, and how
 * names follow the language switch. BuildFor builds from a hand-made capability string through
 * CapsWith, while DeviceCapsFor and TCatalogueContext::For start from a real model code and
 * variant. The helpers flatten an entry into strings (names joined by '|', ids by spaces, options
 * and flags in a compact form), so each row compares a single string. SetEnglish is global state:
 * init sets English before every slot, cleanupTestCase turns it off at the end, and slots that
 * need Russian set it before building.
 */
#include "support/caps_fixture.h"
#include <QTest>

#include "catalogues/catalogue_context.h"
#include "common/errors.h"
#include "common/language.h"

using namespace tc;
using tc::test::CapsWith;

namespace {

// Builds the list for a hand-made capability set ("HasCan ProtM74Can ...").
TProtList BuildFor(const QString& caps) {
    // The capability string goes to CapsWith unchanged; an empty string builds an empty list, as
    // the "nothing" row expects.
    return BuildProtList(CapsWith(caps));
}

// Names are joined in list order, so one comparison checks both membership and order; an empty
// list gives an empty string.
QString EntryNames(const TProtList& list) {
    QStringList names;
    for (int i = 0; i < list.Count(); ++i)
        names << list.Items(i)->Name;
    return names.join('|');
}

// Returns the first entry with that name, or nullptr. Callers dereference the result directly, so
// they rely on the name being in the list.
const TProtBase* Find(const TProtList& list, const QString& name) {
    for (int i = 0; i < list.Count(); ++i)
        if (list.Items(i)->Name == name) return list.Items(i);
    return nullptr;
}

// Returns -1 when the name is absent; gatingMovesIndexes uses it to measure how positions shift.
int IndexOf(const TProtList& list, const QString& name) {
    for (int i = 0; i < list.Count(); ++i)
        if (list.Items(i)->Name == name) return i;
    return -1;
}

// Each uint8_t is printed as a decimal number, so {17, 18} becomes "17 18", and an empty list
// gives "".
QString Ids(const QList<uint8_t>& ids) {
    QStringList out;
    for (uint8_t id : ids)
        out << QString::number(id);
    return out.join(' ');
}

// "slot:caption=item,item;..." for the slots in use, with the offered items only.
QString Options(const TProtBase& e) {
    QStringList out;
    for (size_t s = 0; s < e.Options.size(); ++s) {
        const TProtOption& o = e.Options[s];
        // A slot with an empty caption is unused and skipped, but s still counts it, so each
        // printed number is the real slot position, as in "1:...;4:...".
        if (o.Caption.isEmpty()) continue;
        // Only the first Count items are joined; Items may hold further default texts beyond Count
        // (see defaultItems).
        out << QStringLiteral("%1:%2=%3").arg(s).arg(o.Caption, o.Items.mid(0, o.Count).join(','));
    }
    return out.join(';');
}

// The flags that differ from all-off, in declaration order.
QString Flags(const TProtBase& e) {
    // Each field from ProtFlagFields holds a pointer to a bool member, to a number member, or
    // both, read through e.*. False flags and zero numbers are left out; numbers print as
    // name=value, for example "EcuFuelLevelSources=2".
    QStringList out;
    for (const TProtFlagField& f : ProtFlagFields()) {
        if (f.flag && e.*(f.flag)) out << QString::fromLatin1(f.name);
        if (f.number && e.*(f.number)) out << QStringLiteral("%1=%2").arg(f.name).arg(e.*(f.number));
    }
    return out.join(' ');
}

// The sixteen ids that every entry checked here starts with; the entry's own ids and the
// capability extras follow after it.
const QString kFixed = QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16");

} // namespace

class TestProtCatalogue : public QObject {
    Q_OBJECT
  private slots:
    // Runs before every test function, so a slot that switches to Russian does not carry it into
    // the next one.
    void init() { SetEnglish(true); }
    void cleanupTestCase() { SetEnglish(false); }

    // Which entries exist, and in what order, for a given capability set.
    void gating_data() {
        // The order of the expected names comes from the builder, not from the order of the
        // capability string. In the last row ProtUniversal is listed first, yet "Uni." comes last.
        // Group entries need their bus switch: without HasCan or HasJ1850, only Mikas remains of
        // each group.
        QTest::addColumn<QString>("caps");
        QTest::addColumn<QString>("names");
        QTest::newRow("nothing") << ""
                                 << "";
        QTest::newRow("CAN group with HasCan") << "HasCan ProtM74Can ProtMikas"
                                               << "M74CAN|Mikas|74L|86L";
        QTest::newRow("CAN group without HasCan") << "ProtM74Can ProtMikas ProtM86 ProtBrp"
                                                  << "Mikas";
        QTest::newRow("J1850 group with HasJ1850") << "HasJ1850 ProtChrysler ProtMikas"
                                                   << "Crysler|J1850|Mikas";
        QTest::newRow("J1850 entry needs no switch") << "HasJ1850"
                                                     << "J1850";
        QTest::newRow("J1850 group without HasJ1850") << "ProtChrysler ProtMikas"
                                                      << "Mikas";
        QTest::newRow("generic CAN") << "HasCan ProtCanGeneric ProtEdc16Iveco"
                                     << "EDC16 Iveco|CAN";
        QTest::newRow("generic CAN suppressed") << "HasCan ProtCanGeneric ProtEdc16Iveco NoCanGeneric"
                                                << "EDC16 Iveco";
        QTest::newRow("OBD-II three") << "ProtObd2 ProtMitsu3"
                                      << "Mitsu3|OBD2Q|OBD2S|OBD2P";
        QTest::newRow("OBD-II enhanced only") << "ProtObd2 ProtMitsu3 Obd2EnhancedOnly"
                                              << "Mitsu3|OBD2E";
        QTest::newRow("VAG units") << "ProtVag"
                                   << "VAG 1|VAG 2|VAG 3|VAG 4|VAG 5|VAG 6|VAG 7|VAG 8|VAG 9|VAG 10|VAG 11|"
                                      "VAG 12|VAG 13|VAG 14|GreatWall|VAG CE";
        QTest::newRow("VAG units suppressed") << "ProtVag NoVagEcus"
                                              << "GreatWall";
        QTest::newRow("Tiggo") << "ProtBoschTiggo"
                               << "Tiggo";
        QTest::newRow("Bosch with Delphi") << "ProtBoschTiggo ProtDelphi"
                                           << "Bosch|Delphi";
        QTest::newRow("Devada with marine set") << "ProtDelphi HasMarineSet"
                                                << "Devada";
        QTest::newRow("hybrid switches")
            << "HasCan ProtToyotaHybridA ProtPrius50"
            << "Estima20|Toyota Sai|Prius5.0|Prius5.1|Prius5.2|Camry 4.0|Lex GS450H";
        QTest::newRow("Mikas 7.6 family") << "ProtMikas76"
                                          << "Mikas 7.6|Микас 11|Mikas 11E3|M12";
        QTest::newRow("entries without a unit last")
            << "ProtUniversal ProtCarburettor ProtYamaha2018 ProtHidea"
            << "Hidea|Carb.|Yam2018|Uni.";
    }
    void gating() {
        QFETCH(QString, caps);
        QFETCH(QString, names);
        QCOMPARE(EntryNames(BuildFor(caps)), names);
    }

    // Gating an earlier group moves every later entry down; the stored index then means another entry.
    void gatingMovesIndexes() {
        // Model 0x0001, variant 0, taken as a real device rather than a hand-made set.
        TDeviceCaps caps = DeviceCapsFor(0x0001, 0);
        TProtList list = BuildProtList(caps);
        const int withCan = IndexOf(list, QStringLiteral("Jan"));
        // Crysler's index equals the number of entries ahead of it, which here are the 7 CAN
        // entries.
        const int canEntries = IndexOf(list, QStringLiteral("Crysler"));
        QCOMPARE(canEntries, 7); // M74CAN .. J1939 of this device
        // With HasCan off, those 7 entries disappear, so Crysler moves to 0 and Jan moves up by 7.
        // The index stored as withCan now points at a different entry.
        caps.HasCan = false;
        list = BuildProtList(caps);
        QCOMPARE(IndexOf(list, QStringLiteral("M74CAN")), -1);
        QCOMPARE(IndexOf(list, QStringLiteral("Crysler")), 0);
        QCOMPARE(IndexOf(list, QStringLiteral("Jan")), withCan - canEntries);
        QCOMPARE(IndexOf(list, QStringLiteral("74L")), -1);
        // Consult loses its system without CAN.
        QVERIFY(Find(list, QStringLiteral("Consult1"))->SystemIds.isEmpty());
        // Switching J1850 off as well removes two more entries ahead of Jan, so Jan moves up by 9
        // in all.
        caps.HasJ1850 = false;
        list = BuildProtList(caps);
        QCOMPARE(IndexOf(list, QStringLiteral("Jan")), withCan - canEntries - 2);
    }

    void consultSystems_data() {
        QTest::addColumn<QString>("caps");
        QTest::addColumn<QString>("systems");
        // Both Consult entries exist either way; only their system ids depend on HasCan.
        QTest::newRow("with CAN") << "ProtConsult HasCan"
                                  << "45";
        QTest::newRow("without CAN") << "ProtConsult"
                                     << "";
    }
    void consultSystems() {
        QFETCH(QString, caps);
        QFETCH(QString, systems);
        const TProtList list = BuildFor(caps);
        QCOMPARE(EntryNames(list), QStringLiteral("Consult1|Consult1D"));
        QCOMPARE(Ids(Find(list, QStringLiteral("Consult1"))->SystemIds), systems);
        QCOMPARE(Ids(Find(list, QStringLiteral("Consult1D"))->SystemIds), systems);
    }

    // The capability extras follow the own ids in one fixed order.
    void extras_data() {
        // The extras come out in one fixed order, whatever order the capabilities are written in.
        // In "accelerometer last", 40 still precedes 55 56 even though HasAccelerometer is listed
        // first. NoAirTemperature suppresses the 34 that HasLowBeamControl would add.
        QTest::addColumn<QString>("caps");
        QTest::addColumn<QString>("extras");
        QTest::newRow("none") << ""
                              << "";
        QTest::newRow("all") << "HasMarineSet HasLowBeamControl HasUniversalInput IsBoat HasAccelerometer"
                             << "94 34 40 91 55 56";
        QTest::newRow("low beam needs air temperature") << "HasLowBeamControl NoAirTemperature"
                                                        << "";
        QTest::newRow("low beam") << "HasLowBeamControl"
                                  << "34";
        QTest::newRow("accelerometer last") << "HasAccelerometer HasUniversalInput"
                                            << "40 55 56";
        QTest::newRow("boat") << "IsBoat HasMarineSet"
                              << "94 91";
    }
    void extras() {
        QFETCH(QString, caps);
        QFETCH(QString, extras);
        // Four entries are forced into the list. Three of them have no ids of their own and get
        // only the fixed ids plus the extras; Mikas puts its own ids in between. trimmed() drops
        // the trailing space left when extras is empty.
        const TProtList list =
            BuildFor(caps + QStringLiteral(" ProtUniversal ProtCarburettor ProtVag ProtMikas"));
        for (const char* name : {"Uni.", "Carb.", "VAG CE"}) // no ids of their own
            QCOMPARE(Ids(Find(list, QString::fromLatin1(name))->ParamIds), (kFixed + ' ' + extras).trimmed());
        QCOMPARE(Ids(Find(list, QStringLiteral("Mikas"))->ParamIds),
                 (kFixed + QStringLiteral(" 17 18 26 20 21 25 ") + extras).trimmed());
    }

    // On the real accelerometer devices every entry ends with 55, 56.
    void accelerometerDevices_data() {
        QTest::addColumn<int>("code");
        QTest::newRow("ZQ-14") << 0x0D01;
        QTest::newRow("ZQ-15") << 0x0E01;
        QTest::newRow("ZQ-16") << 0x0F01;
        QTest::newRow("8005") << 0x8005;
    }
    void accelerometerDevices() {
        QFETCH(int, code);
        // Each row is a real model code built with variant 0.
        const TProtList list = BuildProtList(DeviceCapsFor(uint16_t(code), 0));
        // Guards against an almost empty list passing the per-entry checks trivially.
        QVERIFY(list.Count() > 5);
        for (int i = 0; i < list.Count(); ++i) {
            const QList<uint8_t>& ids = list.Items(i)->ParamIds;
            // The last two ids and the first sixteen must match on every entry, whatever lies
            // between them.
            QCOMPARE(ids.mid(ids.size() - 2), QList<uint8_t>({55, 56}));
            QCOMPARE(ids.mid(0, 16), QList<uint8_t>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
        }
    }

    void j1939_data() {
        QTest::addColumn<bool>("extended");
        QTest::addColumn<QString>("params");
        QTest::addColumn<QString>("systems");
        QTest::addColumn<QString>("flags");
        // The extended row adds six parameter ids after the short set, puts system 93 in front of
        // 22 23, and adds the gearbox and engine oil temperature flags.
        QTest::newRow("short") << false << "17 19 27 24 37"
                               << "22 23"
                               << "HasCoolantTemp HasFaults HasBatteryMethod EcuFuelLevelSources=1";
        QTest::newRow("extended") << true << "17 19 27 24 37 35 38 41 42 36 43"
                                  << "93 22 23"
                                  << "HasCoolantTemp HasFaults HasGearboxOilTemp HasEngineOilTemp "
                                     "HasBatteryMethod EcuFuelLevelSources=1";
    }
    void j1939() {
        QFETCH(bool, extended);
        QFETCH(QString, params);
        QFETCH(QString, systems);
        QFETCH(QString, flags);
        const TProtList list = BuildFor(extended ? "HasCan ProtJ1939 J1939Extended" : "HasCan ProtJ1939");
        QCOMPARE(EntryNames(list), QStringLiteral("J1939"));
        const TProtBase* e = list.Items(0);
        QCOMPARE(Ids(e->ParamIds), kFixed + ' ' + params);
        QCOMPARE(Ids(e->SystemIds), systems);
        QCOMPARE(Flags(*e), flags);
        // The code and the fault format are the same with and without J1939Extended.
        QCOMPARE(int(e->Code), 14);
        QCOMPARE(e->FaultCodeFormat, 5);
    }

    // Whole entries of real devices, held against the tables.
    void entries_data() {
        // index is the entry's position in the list for that model and variant; the remaining
        // columns are compared field by field with the selected entry.
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("variant");
        QTest::addColumn<bool>("english");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("protCode");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("params");
        QTest::addColumn<QString>("systems");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("flags");

        QTest::newRow("M74CAN") << 0x0A01 << 1 << true << 0 << "M74CAN" << 11 << 1
                                << kFixed + " 17 18 25 20 33 22 23 24 36 37 19"
                                << "8 10 11 15 25 27 77 28 29 30 36 37 55 56 57 58 59 60 76 83 90"
                                << "1:Fan control channel=1,2,1+2;4:AT oil temper.=No,Jatco,ZF 2180,Niss5"
                                << "HasCoolantTemp HasFaults HasGearboxOilTemp HasFanControl HasLightsType "
                                   "EcuFuelLevelSources=2";
        // The Russian row differs only in the option captions and in translated items such as
        // "Нет". Ids, codes, flags and the name "M74CAN" stay the same, and items such as "Jatco"
        // stay untranslated.
        QTest::newRow("M74CAN ru")
            << 0x0A01 << 1 << false << 0 << "M74CAN" << 11 << 1
            << kFixed + " 17 18 25 20 33 22 23 24 36 37 19"
            << "8 10 11 15 25 27 77 28 29 30 36 37 55 56 57 58 59 60 76 83 90"
            << "1:Канал включения вентилятора=1,2,1+2;4:Темп. масла АКПП=Нет,Jatco,ZF "
               "2180,Niss5"
            << "HasCoolantTemp HasFaults HasGearboxOilTemp HasFanControl HasLightsType "
               "EcuFuelLevelSources=2";
        QTest::newRow("UAZ on ZQ-10_RG")
            << 0x0801 << 5 << false << 0 << "УАЗ 17971E5" << 18 << 1
            << kFixed + " 17 18 25 20 33 22 23 24 19 37 36 34"
            << "22 23 31 32 34 35 66 25 48 137 138"
            << "1:Канал включения вентилятора=1,2,1+2;4:Темп. масла АКПП=Нет,Captiva,"
               "Punch"
            << "HasCoolantTemp HasFaults HasGearboxOilTemp HasFanControl "
               "HasLightsType";
        QTest::newRow("Prius3.0 on 8003")
            << 0x8003 << 0 << true << 4 << "Prius3.0" << 232 << 0
            << kFixed + " 17 18 19 24 25 27 20 22 23 36 37 44 45 46 47 48 49 52 53 "
                        "54 92 93"
            << "80 82 81 85 119 136 139 161"
            << "1:CAN req/sec=4,1;4:AT oil temper.=No,Paj.Sport,Outlndr,Niss1,"
               "Captiva,Toy1,Toy2,HovH5,St,Niss2,Wrangler,Rexton,Kyr/Act,Niss3,"
               "Outl3.0,Paj.WF,Duster,Mazda1,Hyund/Kia1,Hyund/Kia2,Mazda2,Mazda3,"
               "Subaru,Niss4,Suz1,Outl16,Astra,Toy3,Chery,Kuga1,Niss5,Suz2,Suz3,"
               "Patrt,Hyund/Kia3,A13,A16,Emgrd,Punch,TCU,Toy4,Hyund/Kia4,Kuga2,"
               "Sand2,Hyund/Kia5,JComm,U660E,Pg308,Vol60,Skoda,Skoda2,Suz4"
            << "HasCoolantTemp HasFaults HasGearboxOilTemp HasLightsType "
               "HasBatteryMethod IsHybrid EcuFuelLevelSources=2 HasAirTempSource";
        QTest::newRow("CAN Toyota on ZX-01_A")
            << 0x0001 << 3 << false << 0 << "CAN Toyota" << 12 << 0
            << kFixed + " 17 18 19 24 25 27 20 22 23 36"
            << "139 161"
            << "1:Опрос CAN раз/сек=4,1;4:Темп. масла АКПП=Нет,Toy1,Toy2,Toy3,"
               "Toy4,U660E"
            << "HasCoolantTemp HasFaults HasGearboxOilTemp "
               "EcuFuelLevelSources=2";
        QTest::newRow("CAN on ZX-01_O")
            << 0x0001 << 7 << false << 0 << "CAN" << 1 << 0 << kFixed + " 17 18 19 24 25 27 20 22 23 36 37"
            << "45 46 47 48 49 50 53 54 69 70 71 72 73 74 75 77 86 87 88 89 133 90 91 "
               "92 94 95 96 97 98 99 100 101 102 103 104 105 106 107 108 109 132 110 "
               "111 112 113 114 116 117 118 122 123 124 125 126 127 128 129 135 146 "
               "147 148 153 154 155 156 157 158 159 160 161 162 163 164"
            << "1:Опрос CAN раз/сек=4,1;2:Расчет расхода=1,2,Круиз,4,5D,DustD;"
               "3:Тип дросселя=1,2,3,4,5,6;4:Темп. масла АКПП=Нет,Paj.Sport,Outlndr,"
               "Niss1,Captiva,Toy1,Toy2,HovH5,St,Niss2,Wrangler,Rexton,Kyr/Act,Niss3,"
               "Outl3.0,Paj.WF,Duster,Mazda1,Hyund/Kia1,Hyund/Kia2,Mazda2,Mazda3,"
               "Subaru,Niss4,Suz1,Outl16,Astra,Toy3,Chery,Kuga1,Niss5,Suz2,Suz3,Patrt,"
               "Hyund/Kia3,A13,A16,Emgrd,Punch,TCU,Toy4,Hyund/Kia4,Kuga2,Sand2,"
               "Hyund/Kia5,JComm,U660E,Pg308,Vol60,Skoda,Skoda2,Suz4"
            << "HasCoolantTemp HasFaults HasGearboxOilTemp EcuFuelLevelSources=3";
        QTest::newRow("Crysler ru") << 0x0001 << 7 << false << 1 << "Крайслер" << 21 << 0
                                    << kFixed + " 17 20 18 21"
                                    << "21"
                                    << "1:Запрос ошибок=Авто,Руч."
                                    << "HasCoolantTemp HasFaults";
        // TOBD1 has no system ids and a fault format of 1000; the English row below differs only
        // in its option texts.
        QTest::newRow("TOBD1 ru")
            << 0x0001 << 3 << false << 1 << "TOBD1" << 27 << 1000 << kFixed + " 17 20 28 19 25 21 29 31 30"
            << ""
            << "1:Тип протокола=MAP1,MAP2,VAF;2:Вариант ТОЖ=с 92,до 92;3:Вариант ШД=ШД,ЭМК"
            << "HasCoolantTemp";
        QTest::newRow("TOBD1 en")
            << 0x0001 << 3 << true << 1 << "TOBD1" << 27 << 1000 << kFixed + " 17 20 28 19 25 21 29 31 30"
            << ""
            << "1:Protocol type=MAP1,MAP2,VAF;2:T Coolant var.=fr92,up92;3:ISreg var.=ISreg,EMV"
            << "HasCoolantTemp";
        QTest::newRow("OBD2Q on ZX-01")
            << 0x0001 << 0 << true << 44 << "OBD2Q" << 103 << 0 << kFixed + " 17 20 22 19 18 24"
            << ""
            << "0:OBD type=Auto,1,2,3,4,5;1:Faults request=Auto,Man.;"
               "2:Expense calculation=1,Cruis;3:Throttle type=1,2,3,4,5,6"
            << "HasCoolantTemp HasFaults";
        // The last item keeps its two trailing spaces, because Options joins the items unchanged.
        QTest::newRow("SsYong diesel")
            << 0x0511 << 2 << true << 8 << "SsYong диз" << 132 << 1 << kFixed + " 17 20 18 24"
            << ""
            << "0:Protocol type=K20E3,K20E4,R27E3,R27E4,R27  "
            << "HasCoolantTemp HasFaults";
        QTest::newRow("Mitsu 4 ru") << 0x0001 << 3 << false << 13 << "Mitsu 4" << 139 << 0
                                    << kFixed + " 17 20 22 23 24 27 21"
                                    << ""
                                    << "1:Тип двигателя=Бензин,Дизель;2:Тип ошибок=1,2"
                                    << "HasCoolantTemp HasFaults";
        QTest::newRow("Subaru ru") << 0x0001 << 3 << false << 4 << "Subaru" << 64 << 4
                                   << kFixed + " 17 20 27 21 22 23 19 25 28"
                                   << ""
                                   << "3:Тип ДК2=Lambda,O2 Пер"
                                   << "HasCoolantTemp HasFaults EcuFuelLevelSources=1";
        // On this accelerometer model the ids end with 94 91 55 56, and the entry has no options
        // and no coolant temperature flag.
        QTest::newRow("Yamaha on ZQ-15") << 0x0E01 << 0 << true << 4 << "Yamaha" << 222 << 2
                                         << kFixed + " 19 25 20 22 21 24 35 86 87 41 94 91 55 56"
                                         << ""
                                         << ""
                                         << "HasFaults HasBatteryMethod";
        QTest::newRow("NMEA2000 ru") << 0x0E01 << 0 << false << 1 << "NMEA2000" << 19 << 5
                                     << kFixed + " 17 27 37 35 38 41 42 94 91 55 56"
                                     << ""
                                     << "1:Двигатель=Все,0,1,2,3,4"
                                     << "HasCoolantTemp HasFaults HasEngineOilTemp HasBatteryMethod "
                                        "EcuFuelLevelSources=1 HasTrim";
        QTest::newRow("Jan on ZQ-06")
            << 0x0601 << 0 << false << 0 << "Январь" << 41 << 1 << kFixed + " 17 18 25 20 22 21"
            << "8 12"
            << "1:Канал включения вентилятора=1,2,1+2,3"
            << "HasCoolantTemp HasFaults "
               "HasFanControl";
        // The same Jan entry on another model sits at index 7 instead of 0 and adds 34 after its
        // own ids.
        QTest::newRow("Jan on ZQ-10 gains 34")
            << 0x0801 << 0 << true << 7 << "Jan" << 41 << 1 << kFixed + " 17 18 25 20 22 21 34"
            << "8 12"
            << "1:Fan control channel=1,2,1+2,3"
            << "HasCoolantTemp HasFaults HasFanControl";
        QTest::newRow("Estima10") << 0x8003 << 0 << true << 14 << "Estima10" << 242 << 0
                                  << kFixed + " 17 44 45 46 47 48 49 52 53 54 92"
                                  << "149 144 145"
                                  << ""
                                  << "HasCoolantTemp HasFaults IsHybrid HasExtraCooling";
        // The last entry of this list has only the fixed ids, code 255, and no systems, options or
        // flags.
        QTest::newRow("Uni. ru") << 0x0001 << 0 << false << 68 << "Универс." << 255 << 1000 << kFixed << ""
                                 << ""
                                 << "";
    }
    void entries() {
        QFETCH(int, code);
        QFETCH(int, variant);
        QFETCH(bool, english);
        QFETCH(int, index);
        // Set before building, since names and captions are fixed when the list is built.
        SetEnglish(english);
        // Passing an index builds the list and selects that entry. The check below requires
        // CurrentProt to be the very same pointer that Items(index) returns.
        const TCatalogueContext catalogues = TCatalogueContext::For(uint16_t(code), uint8_t(variant), index);
        const TProtBase* e = catalogues.CurrentProt();
        QVERIFY(e);
        QCOMPARE(e, catalogues.Prots().Items(index));
        QTEST(e->Name, "name");
        QTEST(int(e->Code), "protCode");
        QTEST(e->FaultCodeFormat, "fault");
        QTEST(Ids(e->ParamIds), "params");
        QTEST(Ids(e->SystemIds), "systems");
        QTEST(Options(*e), "options");
        QTEST(Flags(*e), "flags");
    }

    // Slots keep their default names beyond what an entry names itself.
    void defaultItems() {
        // Russian, so slot 0's default first item reads "Авто".
        SetEnglish(false);
        const TProtList list = BuildFor("HasCan ProtCanFord");
        const TProtBase* e = list.Items(0);
        QCOMPARE(e->Name, QStringLiteral("CAN Ford"));
        // Slot 3 offers only 6 items, yet Items still holds the default numbers past Count.
        QCOMPARE(e->Options[3].Count, 6);
        QCOMPARE(e->Options[3].Items.mid(0, 10),
                 QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
        // Slot 0 is unused (Count 0, no caption), but its Items still hold the defaults: "Авто",
        // then "1" to "9", then empty strings.
        QCOMPARE(e->Options[0].Count, 0);
        QVERIFY(e->Options[0].Caption.isEmpty());
        QCOMPARE(e->Options[0].Items.mid(0, 11),
                 QStringList({"Авто", "1", "2", "3", "4", "5", "6", "7", "8", "9", ""}));
        // Slot 4 holds 61 items; the defaults end at index 12 with "13", and index 13 is empty.
        QCOMPARE(e->Options[4].Items.size(), 61);
        QCOMPARE(e->Options[4].Items[12], QStringLiteral("13"));
        QCOMPARE(e->Options[4].Items[13], QString());
        // Every other slot holds 21 items, with defaults up to "10" at index 9 and empty from
        // index 10 onward.
        for (int slot : {1, 2, 3, 5, 6, 7}) {
            QCOMPARE(e->Options[size_t(slot)].Items.size(), 21);
            QCOMPARE(e->Options[size_t(slot)].Items[9], QStringLiteral("10"));
            QCOMPARE(e->Options[size_t(slot)].Items[10], QString());
        }
        // Named items overwrite the defaults only as far as they go.
        QCOMPARE(BuildFor("ProtJanuary").Items(0)->Options[1].Items.mid(0, 6),
                 QStringList({"1", "2", "1+2", "3", "5", "6"}));
    }

    // Names are chosen when the list is built, and some are the same in both languages.
    void names_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("names");
        // Some names are the same in both rows (J1850, M12, UAZ1797, Bosch, Devada), and some stay
        // in Cyrillic even in English, such as "Микас 11" and "EDC16 ЗМЗ".
        QTest::newRow("en")
            << true
            << "Crysler|J1850|Mikas|DAEWOO-1|DAEWOO-2|DAEWOO-3|Mikas 7.6|Микас 11|"
               "Mikas 11E3|M12|UAZ1797|EDC16 ЗМЗ|Bosch|Renault|SsYong бен|SsYong диз|Devada|Carb.";
        QTest::newRow("ru") << false
                            << "Крайслер|J1850|Микас|ДЭУ-1|ДЭУ-2|ДЭУ-3|Микас 7.6|Микас 11|Микас 11E3|M12|"
                               "UAZ1797|EDC16 ЗМЗ|Bosch|Рено|SsYong бен|SsYong диз|Devada|Карб.";
    }
    void names() {
        QFETCH(bool, english);
        QFETCH(QString, names);
        SetEnglish(english);
        const TProtList list = BuildFor(
            "HasJ1850 ProtChrysler ProtMikas ProtDaewoo ProtMikas76 ProtUaz1797 ProtRenault ProtSsangYong "
            "ProtCarburettor ProtBoschTiggo ProtDelphi HasMarineSet");
        SetEnglish(!english); // switching afterwards changes nothing until the next build
        QCOMPARE(EntryNames(list), names);
    }

    void listError_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        // Out of range means an index equal to or above the count, up to 255. Both the unknown
        // model and 0x0801 variant 3 build an empty list, so even index 0 fails.
        QTest::newRow("unknown model, index 0") << 0x1234 << 0 << 0 << 0;
        QTest::newRow("no switches, index 0") << 0x0801 << 3 << 0 << 0;
        QTest::newRow("one past the end") << 0x0001 << 2 << 29 << 29;
        QTest::newRow("largest index") << 0x0001 << 2 << 255 << 29;
    }
    void listError() {
        QFETCH(int, code);
        QFETCH(int, variant);
        QFETCH(int, index);
        QFETCH(int, count);
        QString message;
        try {
            // The index must make For throw RangeError. If nothing is thrown, message stays empty
            // and the comparison below fails.
            TCatalogueContext::For(uint16_t(code), uint8_t(variant), index);
        } catch (const RangeError& e) {
            message = e.message();
        }
        QCOMPARE(message, QStringLiteral("List index out of bounds (%1)").arg(index));
        // Without an index, For only builds the list and selects nothing.
        TCatalogueContext catalogues = TCatalogueContext::For(uint16_t(code), uint8_t(variant));
        QCOMPARE(catalogues.Prots().Count(), count);
        // A failed selection leaves none selected, and the list as it was.
        if (count) catalogues.SelectProt(0);
        QVERIFY_THROWS_EXCEPTION(RangeError, catalogues.SelectProt(index));
        QCOMPARE(catalogues.CurrentProt(), nullptr);
        QCOMPARE(catalogues.CurrentProtIndex(), -1);
        QCOMPARE(catalogues.Prots().Count(), count);
        if (count) {
            // count - 1 is the last valid index, and selecting it must give back the same pointer
            // the list holds.
            catalogues.SelectProt(count - 1);
            QCOMPARE(catalogues.CurrentProt(), catalogues.Prots().Items(count - 1));
        }
        // Items rejects a negative index with RangeError instead of returning nullptr.
        QVERIFY_THROWS_EXCEPTION(RangeError, catalogues.Prots().Items(-1));
    }
};

// QTEST_APPLESS_MAIN creates no application object; these slots call the catalogue code directly.
QTEST_APPLESS_MAIN(TestProtCatalogue)
#include "test_prot_catalogue.moc"

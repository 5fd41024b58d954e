#include <QTest>

#include "catalogues/catalogue_context.h"
#include "common/errors.h"
#include "common/language.h"

using namespace tc;

class TestCatalogueContext : public QObject {
    Q_OBJECT
  private slots:
    void init() { SetEnglish(false); }

    // One device's caps, protocols and menu items together; the selection is by index into that list.
    void oneValueForOneDevice() {
        const TCatalogueContext c = TCatalogueContext::For(0x8003, 0, 1);
        QCOMPARE(c.Caps().SetNames(), DeviceCapsFor(0x8003, 0).SetNames());
        QVERIFY(c.Caps().IsHybridModel);
        QCOMPARE(c.Prots().Count(), BuildProtList(c.Caps()).Count());
        QCOMPARE(c.CurrentProtIndex(), 1);
        QCOMPARE(c.CurrentProt(), c.Prots().Items(1));
        QCOMPARE(int(c.MenuItems().size()), int(MenuItemsFor(c.Caps()).size()));
        QVERIFY(c.FindMenuItemByKey("TaxStartFinishMenu")); // this device has a taximeter

        const TCatalogueContext none = TCatalogueContext::For(0x8003, 0);
        QCOMPARE(none.CurrentProt(), nullptr);
        QCOMPARE(none.CurrentProtIndex(), -1);

        const TCatalogueContext empty;
        QVERIFY(empty.Caps().SetNames().isEmpty());
        QCOMPARE(empty.Prots().Count(), 0);
        QVERIFY(empty.MenuItems().empty());
        QVERIFY_THROWS_EXCEPTION(RangeError, TCatalogueContext().SelectProt(0));
    }

    // Holders keep pointers into a context they move around: the selection and found items stay valid.
    void moveKeepsPointersValid() {
        TCatalogueContext a = TCatalogueContext::For(0x0001, 0, 3);
        const TProtBase* entry = a.CurrentProt();
        const TMKMenuItem* item = a.FindMenuItemByCode(1);
        QVERIFY(entry && item);
        TCatalogueContext b = std::move(a);
        QCOMPARE(b.CurrentProt(), entry);
        QCOMPARE(b.FindMenuItemByCode(1), item);
        TCatalogueContext c;
        c = std::move(b);
        QCOMPARE(c.CurrentProt(), entry);
        QCOMPARE(c.FindMenuItemByKey(item->Key), item);
    }

    // Two contexts for two devices live side by side: building one never changes the other.
    void contextsAreIndependent() {
        const TCatalogueContext car = TCatalogueContext::For(0x0001, 0, 0);
        const QString carEntry = car.CurrentProt()->Name;
        const int carProts = car.Prots().Count();
        SetEnglish(true);
        const TCatalogueContext hybrid = TCatalogueContext::For(0x8003, 0, 0);
        QVERIFY(!car.Caps().IsHybridModel);
        QVERIFY(hybrid.Caps().IsHybridModel);
        QCOMPARE(car.CurrentProt()->Name, carEntry);
        QCOMPARE(car.Prots().Count(), carProts);
        QCOMPARE(car.FindMenuItemByCode(1)->Caption, QString::fromUtf8("Вирт. замок Вкл/Откл"));
        QCOMPARE(hybrid.FindMenuItemByCode(1)->Caption, QStringLiteral("Virtual Lock On/Off"));
    }

    // The lists are built once per device and language: asked again, the same device in the same language
    // shares them, in the other language gets its texts, and after many other devices is built anew alike.
    void listsFollowDeviceAndLanguage() {
        const TCatalogueContext ru = TCatalogueContext::For(0x0001, 0);
        QCOMPARE(&TCatalogueContext::For(0x0001, 0).Prots(), &ru.Prots());
        SetEnglish(true);
        const TCatalogueContext en = TCatalogueContext::For(0x0001, 0);
        QVERIFY(&en.Prots() != &ru.Prots());
        QCOMPARE(en.FindMenuItemByCode(1)->Caption, QStringLiteral("Virtual Lock On/Off"));
        QCOMPARE(ru.FindMenuItemByCode(1)->Caption, QString::fromUtf8("Вирт. замок Вкл/Откл"));
        QCOMPARE(TCatalogueContext::For(0x8003, 0).Caps().IsHybridModel, true);
        QCOMPARE(TCatalogueContext::For(0x0001, 0).Caps().IsHybridModel, false);

        for (uint8_t variant = 0; variant < 40; ++variant)
            TCatalogueContext::For(uint16_t(0x0100 + variant), variant);
        SetEnglish(false);
        const TCatalogueContext again = TCatalogueContext::For(0x0001, 0);
        QCOMPARE(again.Prots().Count(), ru.Prots().Count());
        for (int i = 0; i < ru.Prots().Count(); ++i)
            QCOMPARE(again.Prots().Items(i)->Name, ru.Prots().Items(i)->Name);
        QCOMPARE(again.FindMenuItemByCode(1)->Caption, QString::fromUtf8("Вирт. замок Вкл/Откл"));
    }
};

QTEST_APPLESS_MAIN(TestCatalogueContext)
#include "test_catalogue_context.moc"

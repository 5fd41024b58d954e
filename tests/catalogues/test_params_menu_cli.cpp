/*
 * Runs the command-line tool's params and menu-items commands as a child process and checks their
 * JSON output for several device models, languages and malformed arguments. ListOf runs one
 * command, logs a warning on a non-zero exit or a JSON parse failure, and returns the array stored
 * under a given key. WithField then picks the first object in that array whose field equals a
 * value. Each data-driven slot pairs a _data table with a body that fetches its columns, so every
 * row is a separate run of the tool. Usage errors must exit with code 2 and print nothing on
 * standard output.
 */
#include "support/cli_run.h"
#include "support/env.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace tc::test;

namespace {

// Warns rather than fails, so a broken run shows up as an empty array and the caller's size or
// field checks then fail with the warning already in the log. If the output is not a JSON object
// or lacks the key, value(key).toArray() yields an empty array.
QJsonArray ListOf(const QStringList& args, const QString& key) {
    const tc::test::TCliRun r = tc::test::RunCli(args);
    if (r.exitCode != 0) qWarning("exit code %d", r.exitCode);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r.out, &error);
    if (error.error != QJsonParseError::NoError) qWarning("%s", qPrintable(error.errorString()));
    return doc.object().value(key).toArray();
}

// Linear search that returns the first match. An empty QJsonObject means no match, and callers use
// that to mean "absent".
QJsonObject WithField(const QJsonArray& list, const QString& field, const QJsonValue& value) {
    for (const auto& v : list)
        if (v.toObject().value(field) == value) return v.toObject();
    return {};
}

} // namespace

class TestParamsMenuCli : public QObject {
    Q_OBJECT
  private slots:
    // The speed entry, field for field and in this order, as support staff read it.
    void paramsFirstEntryText() {
        // The expected text is matched byte for byte inside the output. Key order, the space after
        // each colon and comma, and number formatting all count, so a change in the serializer's
        // layout breaks this test even when every value is still right.
        const tc::test::TCliRun r =
            tc::test::RunCli({"params", "--model", "0x0601", "--variant", "0", "--lang", "en"});
        QCOMPARE(r.exitCode, 0);
        const QByteArray expected =
            R"({"class": "TVelocity", "id": 12, "name": "Speed", "unit": "km/h", "title": "Speed", )"
            R"("caption1": "Speed", "unit1": "km/h", "caption2": "Speed", "unit2": "km/h", "caption3": "Speed", )"
            R"("arrowCaption": "Speed", "arrowUnit": "km/h", "longCaption": "Speed,km/h", "sample": 60, "min": 0, )"
            R"("max": 160, "decimals": 0, "width": 3, "arrowMin": 0, "arrowMax": 160, "arrowKind": 2, )"
            R"("onGraph": true, "hasBar": true, "hasScaleMark": false, "sampleText": " 60", "minText": "0", )"
            R"("maxText": "160"})";
        // On failure, the first 600 bytes of the output become the failure message.
        QVERIFY2(r.out.contains(expected), r.out.left(600).constData());
    }

    void paramsByDevice_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("id11");
        QTest::addColumn<bool>("lightsFlag1");
        // Columns: the model as passed to --model (hex or decimal), the expected entry count, the
        // class of the entry with id 11, and whether a TLightsFlag1 entry exists. An unknown model
        // still yields 63 entries, but its id 11 is TTemperAir.
        QTest::newRow("ZQ-06: low beam instead of air") << "0x0601"
                                                        << "en" << 63 << "TLightsFlag" << false;
        QTest::newRow("ZQ-11: low beam beside air") << "2305"
                                                    << "ru" << 64 << "TTemperAir" << true;
        QTest::newRow("unknown model") << "0x1234"
                                       << "ru" << 63 << "TTemperAir" << false;
    }
    void paramsByDevice() {
        QFETCH(QString, model);
        QFETCH(QString, lang);
        QFETCH(int, count);
        QFETCH(QString, id11);
        QFETCH(bool, lightsFlag1);
        const QJsonArray params =
            ListOf({"params", "--model", model, "--variant", "0", "--lang", lang}, "params");
        QCOMPARE(params.size(), count);
        // If id 11 is missing, WithField returns an empty object and the class compares as an
        // empty string.
        QCOMPARE(WithField(params, "id", 11).value("class").toString(), id11);
        QCOMPARE(!WithField(params, "class", "TLightsFlag1").isEmpty(), lightsFlag1);
        // Printed after PrepareData: the consumption per 100 km shows its widened range.
        const QJsonObject k = WithField(params, "id", 14);
        // The max is kept as a raw 800 and printed with one decimal place, so 800 reads as "80.0".
        QCOMPARE(k.value("max").toInt(), 800);
        QCOMPARE(k.value("maxText").toString(), QString("80.0"));
        const QJsonObject injection = WithField(params, "class", "TInjectionTime");
        QCOMPARE(injection.value("sampleText").toString(), QString("5.00"));
        // Only "en" and "ru" occur in this table, so any language other than "en" expects the
        // Russian name.
        QCOMPARE(injection.value("name").toString(),
                 lang == "en" ? QString("Injection time") : QString("Время впрыска"));
    }

    void menuItemsByDevice_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("caption");
        QTest::newRow("first item") << "0x0601"
                                    << "en"
                                    << "VirtLockMenu" << 1 << "Virtual Lock On/Off";
        QTest::newRow("no voice") << "0x0601"
                                  << "en"
                                  << "FlagSoundMenu" << 30 << "Sound off";
        QTest::newRow("low beam") << "0x0601"
                                  << "ru"
                                  << "LightsOnMenu" << 35 << "Упр.Бл.Свет";
        // A code of -1 with an empty caption means the key must not appear at all for that model
        // and language.
        QTest::newRow("no gas") << "0x0601"
                                << "en"
                                << "InitResetOnlyGasParamsMenu" << -1 << "";
        QTest::newRow("unknown model: speech") << "0x1234"
                                               << "ru"
                                               << "apVelMenu" << 33 << "Превыш.скорость";
        QTest::newRow("unknown model: no taximeter") << "0x1234"
                                                     << "en"
                                                     << "TaxStartFinishMenu" << -1 << "";
    }
    void menuItemsByDevice() {
        QFETCH(QString, model);
        QFETCH(QString, lang);
        QFETCH(QString, key);
        QFETCH(int, code);
        QFETCH(QString, caption);
        const QJsonArray items =
            ListOf({"menu-items", "--model", model, "--variant", "0", "--lang", lang}, "items");
        QVERIFY(!items.isEmpty());
        // Every model in the table, the unknown one included, must list VirtLockMenu first.
        QCOMPARE(items.first().toObject().value("key").toString(), QString("VirtLockMenu"));
        const QJsonObject item = WithField(items, "key", key);
        // An absent key collapses to -1, so one comparison covers both presence and code; the
        // caption is checked only when the item exists.
        QCOMPARE(item.isEmpty() ? -1 : item.value("code").toInt(), code);
        if (!item.isEmpty()) QCOMPARE(item.value("caption").toString(), caption);
    }

    void languageDefaultsToRussian() {
        // No --lang is given, so the captions come out in Russian; the model here is given in
        // decimal.
        const QJsonArray items = ListOf({"menu-items", "--model", "1", "--variant", "0"}, "items");
        QCOMPARE(items.first().toObject().value("caption").toString(), QString("Вирт. замок Вкл/Откл"));
    }

    void usageErrors_data() {
        QTest::addColumn<QStringList>("args");
        // Each row breaks exactly one argument: an unsupported language, a model beyond 16 bits, a
        // negative variant in --variant=-1 form, a variant beyond 8 bits, a missing variant, or a
        // non-numeric model.
        QTest::newRow("unknown language")
            << QStringList{"params", "--model", "1", "--variant", "0", "--lang", "de"};
        QTest::newRow("model too large") << QStringList{"menu-items", "--model", "0x10000", "--variant", "0"};
        QTest::newRow("negative variant") << QStringList{"params", "--model", "1", "--variant=-1"};
        QTest::newRow("variant too large") << QStringList{"params", "--model", "1", "--variant", "256"};
        QTest::newRow("variant missing") << QStringList{"menu-items", "--model", "1"};
        QTest::newRow("model not a number") << QStringList{"params", "--model", "ZQ-06", "--variant", "0"};
    }
    void usageErrors() {
        QFETCH(QStringList, args);
        const tc::test::TCliRun r = tc::test::RunCli(args);
        // Standard output must stay empty on a usage error; standard error is not examined.
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestParamsMenuCli)
#include "test_params_menu_cli.moc"

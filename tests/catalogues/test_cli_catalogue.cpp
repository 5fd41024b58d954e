/*
 * Runs the command-line tool's catalogue subcommand through RunCli and checks its output for one
 * known model, one unknown model and a set of bad argument lists. Catalogue builds the arguments
 * and parses standard output into a JSON object, and Entry picks one protocol by name from that
 * object. The data-driven test repeats the same checks in English, in Russian and with no language
 * given. With no language, the localized texts match the Russian row. keyOrder inspects the raw
 * text instead of parsed JSON, so it can check the order of keys and the spacing.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "support/cli_run.h"
#include "support/env.h"

namespace {

// Leaves --lang out entirely when lang is empty, which is how the default-language row is run. A
// nonzero exit or a parse error only logs a warning. The returned object is then empty or partial,
// and the caller's comparisons fail instead.
QJsonObject Catalogue(const QString& model, const QString& variant, const QString& lang) {
    QStringList args = {"catalogue", "--model", model, "--variant", variant};
    if (!lang.isEmpty()) args << "--lang" << lang;
    tc::test::TCliRun r = tc::test::RunCli(args);
    if (r.exitCode != 0) qWarning() << r.err;
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(r.out, &error);
    // Logs only the first 200 bytes of the output along with the parse error.
    if (error.error != QJsonParseError::NoError) qWarning() << error.errorString() << r.out.left(200);
    return doc.object();
}

// Returns an empty object when no protocol has that name, so the caller's field reads then give 0
// or an empty string.
QJsonObject Entry(const QJsonObject& catalogue, const QString& name) {
    for (const QJsonValue& v : catalogue["protocols"].toArray())
        if (v["name"].toString() == name) return v.toObject();
    return {};
}

} // namespace

class TestCliCatalogue : public QObject {
    Q_OBJECT
  private slots:
    // The protocol names and option captions are localized. Each row therefore carries the January
    // entry's name and the first option's caption in that language.
    void catalogue_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("january");
        QTest::addColumn<QString>("fanCaption");
        QTest::newRow("en") << "en"
                            << "Jan"
                            << "Fan control channel";
        QTest::newRow("ru") << "ru"
                            << "Январь"
                            << "Канал включения вентилятора";
        QTest::newRow("default is ru") << ""
                                       << "Январь"
                                       << "Канал включения вентилятора";
    }
    void catalogue() {
        QFETCH(QString, lang);
        QFETCH(QString, january);
        QFETCH(QString, fanCaption);
        // The model is passed in hex here, and 0x0A01 equals 2561, as the modelCode check
        // confirms. keyOrder passes 2561 in decimal, so both spellings are exercised.
        QJsonObject c = Catalogue("0x0A01", "1", lang);
        QCOMPARE(c["modelCode"].toInt(), 2561);
        QCOMPARE(c["variant"].toInt(), 1);
        QCOMPARE(c["modelName"].toString(), QStringLiteral("ZQ-12_R"));
        QStringList caps;
        for (const QJsonValue& v : c["caps"].toArray())
            caps << v.toString();
        // The caps are sorted before the comparison, so this test does not depend on the order in
        // which the tool lists them.
        caps.sort();
        QCOMPARE(caps, QStringList({"HasAddSystems", "HasCan", "HasOscilloscope", "HasTaximeter",
                                    "NoSpeedSensorSource", "NoVoice", "ProtBoschM797", "ProtCanGeneric",
                                    "ProtCorvet", "ProtEdc16Iveco", "ProtJanuary", "ProtM74", "ProtM74Can",
                                    "ProtM86", "ProtMikas", "ProtMikas103", "ProtMikas76", "ProtObd2"}));

        const QJsonArray protocols = c["protocols"].toArray();
        // Twenty protocols for this device. The loop at the end checks that their index fields run
        // 0 to 19 in array order.
        QCOMPARE(protocols.size(), 20);
        const QJsonObject first = protocols[0].toObject();
        // Eight keys per protocol: index, name, code, faultFormat, paramIds, systemIds, options
        // and flags.
        QCOMPARE(first.keys().size(), 8);
        QCOMPARE(first["index"].toInt(), 0);
        QCOMPARE(first["name"].toString(), QStringLiteral("M74CAN"));
        QCOMPARE(first["code"].toInt(), 11);
        QCOMPARE(first["faultFormat"].toInt(), 1);
        QCOMPARE(first["paramIds"].toArray().size(), 27);
        QCOMPARE(first["systemIds"].toArray().first().toInt(), 8);
        const QJsonArray options = first["options"].toArray();
        QCOMPARE(options.size(), 2);
        QCOMPARE(options[0]["slot"].toInt(), 1);
        QCOMPARE(options[0]["caption"].toString(), fanCaption);
        QCOMPARE(options[0]["items"].toArray(), QJsonArray({"1", "2", "1+2"}));
        QCOMPARE(options[1]["slot"].toInt(), 4);
        QCOMPARE(options[1]["items"].toArray().size(), 4);
        const QJsonObject flags = first["flags"].toObject();
        QCOMPARE(flags.size(), 12);
        QCOMPARE(flags["HasGearboxOilTemp"].toBool(), true);
        QCOMPARE(flags["HasEngineOilTemp"].toBool(), false);
        QCOMPARE(flags["EcuFuelLevelSources"].toInt(), 2);

        // The entry is found by its localized name, so the row's january value must match that
        // language. Code 41 then confirms the same entry was found in every language.
        const QJsonObject jan = Entry(c, january);
        QCOMPARE(jan["code"].toInt(), 41);
        for (int i = 0; i < protocols.size(); ++i)
            QCOMPARE(protocols[i]["index"].toInt(), i);
    }

    // Keys come out in the documented order, not sorted.
    void keyOrder() {
        // Checks the raw text because QJsonObject keeps its keys sorted, which would hide the
        // output order. The expected strings also fix the separators ", " and ": ".
        tc::test::TCliRun r =
            tc::test::RunCli({"catalogue", "--model", "2561", "--variant", "1", "--lang", "en"});
        QCOMPARE(r.exitCode, 0);
        const QString text = QString::fromUtf8(r.out);
        QVERIFY(text.startsWith(
            QStringLiteral("{\"modelCode\": 2561, \"variant\": 1, \"modelName\": \"ZQ-12_R\", "
                           "\"caps\": [")));
        QVERIFY(
            text.contains(QStringLiteral("\"protocols\": [{\"index\": 0, \"name\": \"M74CAN\", \"code\": 11, "
                                         "\"faultFormat\": 1, \"paramIds\": [1, 2, 3,")));
        QVERIFY(text.contains(QStringLiteral(
            "\"flags\": {\"HasCoolantTemp\": true, \"HasFaults\": true, \"HasGearboxOilTemp\": true, "
            "\"HasEngineOilTemp\": false, \"HasFanControl\": true, \"HasLightsType\": true, "
            "\"HasBatteryMethod\": "
            "false, \"IsHybrid\": false, \"EcuFuelLevelSources\": 2, \"HasExtraCooling\": false, "
            "\"HasTrim\": "
            "false, \"HasAirTempSource\": false}")));
        // Output ends with a newline.
        QVERIFY(text.endsWith('\n'));
    }

    void unknownModel() {
        // 4660 is 0x1234, which has no model. The output is still a well-formed object with the
        // code echoed back, an empty name and empty arrays. The exit code is not checked here.
        QJsonObject c = Catalogue("4660", "0", "en");
        QCOMPARE(c["modelCode"].toInt(), 4660);
        QCOMPARE(c["modelName"].toString(), QString());
        QVERIFY(c["caps"].isArray() && c["caps"].toArray().isEmpty());
        QVERIFY(c["protocols"].isArray() && c["protocols"].toArray().isEmpty());
    }

    // Each row breaks one rule: a required option is missing, the model is above 0xFFFF, the
    // variant is above 255, the model is not a number, or the language is neither en nor ru.
    void badArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no model") << QStringList({"catalogue", "--variant", "0"});
        QTest::newRow("no variant") << QStringList({"catalogue", "--model", "1"});
        QTest::newRow("model too big") << QStringList({"catalogue", "--model", "0x10000", "--variant", "0"});
        QTest::newRow("variant too big") << QStringList({"catalogue", "--model", "1", "--variant", "256"});
        QTest::newRow("not a number") << QStringList({"catalogue", "--model", "ZX", "--variant", "0"});
        QTest::newRow("unknown language")
            << QStringList({"catalogue", "--model", "1", "--variant", "0", "--lang", "de"});
    }
    void badArguments() {
        QFETCH(QStringList, args);
        tc::test::TCliRun r = tc::test::RunCli(args);
        // Argument errors give exit code 2, nothing on standard output, and a usage line for the
        // catalogue subcommand on standard error.
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY(r.err.contains("usage: tripconf-cli catalogue"));
    }
};

QTEST_GUILESS_MAIN(TestCliCatalogue)
#include "test_cli_catalogue.moc"

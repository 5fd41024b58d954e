/*
 * Checks that RoundHalfEven sends exact halves to the even neighbour and rounds values just off a
 * half to the nearest integer. It also checks that the result stays the same whatever
 * floating-point rounding mode is current.
 */
#include <QTest>
#include <cfenv>

#include "common/rounding.h"

using namespace tc;

class TestRounding : public QObject {
    Q_OBJECT
  private slots:
    void halvesGoToTheEvenNeighbour_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<long long>("rounded");
        QTest::newRow("0.5") << 0.5 << 0LL;
        QTest::newRow("1.5") << 1.5 << 2LL;
        QTest::newRow("2.5") << 2.5 << 2LL;
        QTest::newRow("-2.5") << -2.5 << -2LL;
        QTest::newRow("-3.5") << -3.5 << -4LL;
        QTest::newRow("below a half") << 2.4999999 << 2LL;
        QTest::newRow("above a half") << 2.5000001 << 3LL;
        QTest::newRow("negative, not a half") << -0.4999999 << 0LL;
        QTest::newRow("whole") << 7.0 << 7LL;
        // 100.0 * 1 / 8 is exactly 12.5, a half, so it goes down to the even 12.
        QTest::newRow("progress 12.5 %") << 100.0 * 1 / 8 << 12LL;
    }
    void halvesGoToTheEvenNeighbour() {
        QFETCH(double, x);
        QFETCH(long long, rounded);
        QCOMPARE(RoundHalfEven(x), rounded);
        // The rule must not depend on the floating-point environment someone left behind.
        const int mode = std::fegetround();
        // FE_UPWARD differs from the default round-to-nearest mode. The old mode is restored
        // before the comparison, so a failing row cannot leave upward rounding set for the rows
        // after it.
        std::fesetround(FE_UPWARD);
        const long long upward = RoundHalfEven(x);
        std::fesetround(mode);
        QCOMPARE(upward, rounded);
    }
};

QTEST_APPLESS_MAIN(TestRounding)
#include "test_rounding.moc"

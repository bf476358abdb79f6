#include <QtTest>
class TestConfiguration : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(TestConfiguration)
#include "TestConfiguration.moc"

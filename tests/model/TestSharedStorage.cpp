#include <QtTest>
class TestSharedStorage : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(TestSharedStorage)
#include "TestSharedStorage.moc"

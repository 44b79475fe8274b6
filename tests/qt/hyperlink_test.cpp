// The link label: what it opens, how it follows its caption, and its underline under the mouse.
#include "hyperlink.h"
#include "recorders.h"

#include <QTest>

// Sends mouse and leave events to a Thyperlink label and compares the URLs it hands to the
// desktop's opener with its address, caption and font. The tests that click create an OpenedUrls
// first, so a URL lands in a list instead of starting a browser. A function ending in _data
// supplies rows for the test of the same name, which runs once per row with a new label. The
// caption and the address are linked in one direction only, so the order in which a test sets them
// matters.
class HyperlinkTest : public QObject {
    Q_OBJECT

private slots:
    void startsAsABluePageLinkWithAHandCursor() {
        const Thyperlink link;
        QCOMPARE(link.AddressType(), nelvane::atPage);
        QCOMPARE(link.WindowSize(), nelvane::wsNormal);
        QCOMPARE(link.palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(link.cursor().shape(), Qt::PointingHandCursor);
    }

    void clickOpensTheTarget_data() {
        // The enum travels through the table as an int and is cast back in the test.
        QTest::addColumn<int>("addressType");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("page") << int(nelvane::atPage) << "http://192.0.2.1"
                              << QStringList{"http://192.0.2.1"};
        QTest::newRow("mail") << int(nelvane::atMail) << "x@example.org"
                              << QStringList{"mailto:x@example.org"};
        // An empty address must hand over nothing at all, not even an empty URL.
        QTest::newRow("empty page") << int(nelvane::atPage) << "" << QStringList{};
    }

    void clickOpensTheTarget() {
        QFETCH(int, addressType);
        QFETCH(QString, address);
        QFETCH(QStringList, opened);
        const OpenedUrls urls;
        Thyperlink link;
        // The caption is set before the address because a new caption overwrites the address; in
        // the other order the click would open "label".
        link.setText("label");
        link.setAddressType(static_cast<nelvane::TAddressType>(addressType));
        link.setAddress(address);
        link.show();
        QTest::mouseClick(&link, Qt::LeftButton);
        QCOMPARE(urls.urls, opened);
        QCOMPARE(link.text(), QString("label"));
    }

    void clickOutsideTheLabelOpensNothing() {
        const OpenedUrls urls;
        Thyperlink link;
        link.setAddress("http://192.0.2.1");
        // The label is 40 wide, so the press at x = 5 is inside it and the release at x = 100 is
        // outside. Both events are sent to the label itself, which has to judge the release by its
        // position.
        link.resize(40, 13);
        link.show();
        QTest::mousePress(&link, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(&link, Qt::LeftButton, {}, QPoint(100, 5));
        QVERIFY(urls.urls.isEmpty());
    }

    void newCaptionBecomesTheAddress() {
        Thyperlink link;
        link.setText("http://first.example");
        QCOMPARE(link.Address(), QString("http://first.example"));

        link.setAddress("http://set.example");
        link.setText("http://first.example"); // the caption it already shows
        QCOMPARE(link.Address(), QString("http://set.example"));

        link.setText("http://second.example");
        QCOMPARE(link.Address(), QString("http://second.example"));

        // Nothing flows back from the address to the caption, so the second caption stays.
        link.setAddress("http://third.example");
        QCOMPARE(link.text(), QString("http://second.example"));
    }

    void mouseOverUnderlinesAndLeavingRemovesIt() {
        Thyperlink link;
        // The font starts both bold and underlined: the leave then has an underline to remove, and
        // bold surviving shows that the rest of the font is kept.
        QFont underlinedBold = link.font();
        underlinedBold.setUnderline(true);
        underlinedBold.setBold(true);
        link.setFont(underlinedBold);
        link.setText("openurl");
        link.show();
        QVERIFY(QTest::qWaitForWindowExposed(&link));

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&link, &leave);
        QVERIFY(!link.font().underline());
        QVERIFY(link.font().bold());

        // The hover arrives through the event loop, so the underline is waited for.
        QTest::mouseMove(&link, QPoint(2, 2));
        QTRY_VERIFY(link.font().underline());
        QVERIFY(link.font().bold());
    }

    void onlyTheLeftButtonOpens_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("left") << Qt::LeftButton << QStringList{"http://192.0.2.1"};
        QTest::newRow("right") << Qt::RightButton << QStringList{};
        QTest::newRow("middle") << Qt::MiddleButton << QStringList{};
    }

    void onlyTheLeftButtonOpens() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QStringList, opened);
        const OpenedUrls urls;
        Thyperlink link;
        link.setText("openurl");
        link.setAddress("http://192.0.2.1");
        link.show();
        QVERIFY(QTest::qWaitForWindowExposed(&link));
        QTest::mouseClick(&link, button);
        QCOMPARE(urls.urls, opened);
    }

    // The mouse moved over the label and away from it, on a window of its own:
    // the underline comes and goes every time.
    void underlineComesAndGoesEveryTime() {
        QWidget window;
        window.resize(200, 60);
        auto* link = new Thyperlink(&window);
        link->setText("openurl");
        // The label covers x 20 to 79 and y 20 to 39. The point (30, 30) is therefore on it, and
        // (150, 50) is off it but still inside the 200x60 window.
        link->setGeometry(20, 20, 60, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int pass = 1; pass <= 3; ++pass) {
            QTest::mouseMove(&window, QPoint(30, 30));
            QTRY_VERIFY2(link->font().underline(), qPrintable(QString("pass %1").arg(pass)));
            QTest::mouseMove(&window, QPoint(150, 50));
            QTRY_VERIFY2(!link->font().underline(), qPrintable(QString("pass %1").arg(pass)));
        }
    }
};

QTEST_MAIN(HyperlinkTest)
#include "hyperlink_test.moc"

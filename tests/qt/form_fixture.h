// A main window in a settings directory of its own, with its resolver, opener and error box
// observed.
#pragma once

#include "SDIMAIN.h"
#include "controlled_resolver.h"
#include "recorders.h"
#include "scratch_dir.h"
#include "wsocket.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <memory>

// Runs CHECK on the modal box that comes next, in the box's own event loop
// once it is up, and closes the box after; SEEN tells that one came.
template <typename Check> void readNextBox(QObject* context, bool& seen, Check check) {
    QTimer::singleShot(0, context, [&seen, check] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY2(box != nullptr, "no modal box is up");
        seen = true;
        const auto closeBox = qScopeGuard([box] { box->accept(); });
        check(box);
    });
}

class FormFixture {
public:
    // Settings written before the window first becomes active; none when empty.
    explicit FormFixture(const std::string& settings = {}) {
        if (!settings.empty())
            nelvane::testing::writeBytes(settingsPath(), settings);
        form = std::make_unique<TForm1>();
        form->findChild<TWSocket*>("WSocket1")->resolveNamesBy(resolver);
    }
    FormFixture(const FormFixture&) = delete;
    FormFixture& operator=(const FormFixture&) = delete;

    void showAndActivate() {
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    std::string settingsPath() const { return dir.file("nelvane.ini"); }
    std::string settings() const { return nelvane::testing::readBytes(settingsPath()); }

    QLineEdit* edit() const { return form->findChild<QLineEdit*>("Edit1"); }
    QCheckBox* autoBox() const { return form->findChild<QCheckBox*>("CheckBox1"); }
    QPushButton* openButton() const { return form->findChild<QPushButton*>("BitBtn1"); }
    QTimer* timer() const { return form->findChild<QTimer*>("Timer1"); }

    void open(const QString& host) {
        edit()->setText(host);
        QTest::mouseClick(openButton(), Qt::LeftButton);
    }

    // The temporary directory of the program is the test's own until the fixture ends.
    class TemporaryDirectory {
    public:
        explicit TemporaryDirectory(const std::string& path) : saved_(qgetenv("TMPDIR")) {
            qputenv("TMPDIR", QByteArray::fromStdString(path));
        }
        TemporaryDirectory(const TemporaryDirectory&) = delete;
        TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
        ~TemporaryDirectory() {
            if (saved_.isNull())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", saved_);
        }

    private:
        QByteArray saved_;
    };

    nelvane::testing::ScratchDir dir;
    TemporaryDirectory temporaryDirectory{dir.path().string()};
    ControlledResolver resolver;
    OpenedUrls opened;
    ShownErrorBoxes errorBoxes;
    std::unique_ptr<TForm1> form;
};

// What a screen reader is told: every control's role, name and description
// through Qt's accessibility interface, and the announcement when a
// calculation changes a result label.
#include <vector>

#include <QAccessible>
#include <QPlainTextEdit>
#include <QStatusBar>

#include "brokval/version.h"
#include "window_fixture.h"

namespace brokval::test {
namespace {

using AccessibilityTest = WindowTest;

struct Told {
    const char* control;
    QAccessible::Role role;
    QString name;
    QString description;
};

const QString kResultOfGroup1 = "Andel i gruppe 1 og halv bredde af 95 % konfidensintervallet";

const std::vector<Told> kTold = {
    {"Edit1", QAccessible::EditableText, "Gruppe 1, kategori 1", ""},
    {"Edit2", QAccessible::EditableText, "Gruppe 2, kategori 1", ""},
    {"Edit3", QAccessible::EditableText, "Gruppe 1, kategori 2", ""},
    {"Edit4", QAccessible::EditableText, "Gruppe 2, kategori 2", ""},
    {"Edit5", QAccessible::EditableText, "Gruppe 1, i alt", ""},
    {"Edit6", QAccessible::EditableText, "Gruppe 2, i alt", ""},
    {"Panel4", QAccessible::Heading, "Antal observationer", ""},
    {"Panel3", QAccessible::Heading, "Log", ""},
    {"Panel1", QAccessible::Grouping, "", ""},
    {"Panel2", QAccessible::Grouping, "", ""},
    {"Panel5", QAccessible::Grouping, "", ""},
    {"RichEdit1", QAccessible::EditableText, "Log", ""},
    {"Button1", QAccessible::Button, "Beregn 95%  konfidensinterval for p1", ""},
    {"Button2", QAccessible::Button, "Nulstil alt", ""},
    {"Button3", QAccessible::Button, "Flyt resultat til log", ""},
    {"Button4", QAccessible::Button, QString::fromUtf8("Gem på fil"), ""},
    {"Button5", QAccessible::Button, "Afslut", ""},
    {"Button6", QAccessible::Button, "Forklaring", ""},
    // Headings speak their caption, results their value and what it is.
    {"Label1", QAccessible::StaticText, "Gruppe 1     Gruppe 2", ""},
    {"Label2", QAccessible::StaticText, "Kategori 1", ""},
    {"Label21", QAccessible::StaticText, "Cohen d =", ""},
    {"Label7", QAccessible::StaticText, "", kResultOfGroup1},
    {"Label9", QAccessible::StaticText, "", QString::fromUtf8("Nedre grænse af 95 % konfidensintervallet for andelen i gruppe 1")},
    {"Label10", QAccessible::StaticText, "", QString::fromUtf8("Øvre grænse af 95 % konfidensintervallet for andelen i gruppe 1")},
    {"Label12", QAccessible::StaticText, "", "Andel i gruppe 2 og halv bredde af 95 % konfidensintervallet"},
    {"Label14", QAccessible::StaticText, "", QString::fromUtf8("Nedre grænse af 95 % konfidensintervallet for andelen i gruppe 2")},
    {"Label15", QAccessible::StaticText, "", QString::fromUtf8("Øvre grænse af 95 % konfidensintervallet for andelen i gruppe 2")},
    {"Label17", QAccessible::StaticText, "", "Forskel mellem andelene og halv bredde af 95 % konfidensintervallet"},
    {"Label19", QAccessible::StaticText, "", QString::fromUtf8("Nedre grænse af 95 % konfidensintervallet for forskellen")},
    {"Label20", QAccessible::StaticText, "", QString::fromUtf8("Øvre grænse af 95 % konfidensintervallet for forskellen")},
    {"Label22", QAccessible::StaticText, "", "Cohen d"},
};

QAccessibleInterface* Accessible(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(iface, nullptr) << object->objectName().toStdString();
    return iface;
}

TEST_F(AccessibilityTest, EveryControlHasItsRoleNameAndDescription) {
    for (const Told& told : kTold) {
        auto* control = window->findChild<QWidget*>(QLatin1String(told.control));
        ASSERT_NE(control, nullptr) << told.control;
        QAccessibleInterface* iface = Accessible(control);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), told.role) << told.control;
        EXPECT_EQ(iface->text(QAccessible::Name), told.name) << told.control;
        EXPECT_EQ(iface->text(QAccessible::Description), told.description) << told.control;
    }
    EXPECT_EQ(Accessible(window.get())->text(QAccessible::Name), "Brokval");
    const QString note = QString::fromUtf8("Brokval ") + kBrokvalVersion + QString::fromUtf8(" · fri software fra Brokvals udviklere");
    QAccessibleInterface* statusBar = Accessible(window->StatusBar1);
    EXPECT_EQ(statusBar->role(), QAccessible::StatusBar);
    EXPECT_EQ(statusBar->text(QAccessible::Name), note);
}

// The announcement itself needs a screen reader listening, which the
// offscreen platform has none of: the test under Xvfb hears it.
TEST_F(AccessibilityTest, AResultLabelIsNamedByItsNewValue) {
    calculateExample();
    QAccessibleInterface* label7 = Accessible(window->Label7);
    EXPECT_EQ(label7->text(QAccessible::Name), kExampleLabelTexts[0]);
    EXPECT_EQ(label7->text(QAccessible::Description), kResultOfGroup1);
    click(window->Button2);
    EXPECT_EQ(label7->text(QAccessible::Name), "");
}

}  // namespace
}  // namespace brokval::test

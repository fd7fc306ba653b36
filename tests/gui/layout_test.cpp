// Every control where the layout puts it: exactly at 120 pixels per inch,
// scaled by the window's rule on another resolution (this file also runs
// with QT_FONT_DPI=96).
#include <functional>
#include <iterator>
#include <limits>
#include <vector>

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QSizeGrip>
#include <QStatusBar>

#include "Umain/design_scaling.h"
#include "Umain/screen_resolution.h"
#include "Umain/window_fonts.h"
#include "brokval/version.h"
#include "log/explanation.h"
#include "window_fixture.h"

namespace brokval::test {
namespace {

// Each kind maps to a pixel size in pixelSize(): the window font, or a scaled 17, 15 or 13 design
// pixels.
enum class Font { Window, Large, Log, Explanation };

// A control given by its bounds at 120 pixels per inch, relative to its parent panel.
struct Placed {
    const char* name;
    const char* parent;
    QRect design;
    Font font;
    QString text;  // caption of a panel or button, empty for fields and panes
};

// Controls not docked to an edge, with their design bounds.
const Placed kPlaced[] = {
    {"Edit1", "Panel1", {90, 75, 70, 24}, Font::Window, ""},
    {"Edit2", "Panel1", {179, 75, 70, 24}, Font::Window, ""},
    {"Edit3", "Panel1", {90, 105, 70, 24}, Font::Window, ""},
    {"Edit4", "Panel1", {179, 105, 70, 24}, Font::Window, ""},
    {"Edit5", "Panel1", {90, 144, 70, 24}, Font::Window, ""},
    {"Edit6", "Panel1", {179, 144, 70, 24}, Font::Window, ""},
    {"Button1", "Panel1", {8, 196, 241, 25}, Font::Window, "Beregn 95%  konfidensinterval for p1"},
    {"Button2", "Panel1", {8, 427, 89, 25}, Font::Large, "Nulstil alt"},
    {"Button3", "Panel1", {103, 427, 164, 25}, Font::Large, "Flyt resultat til log"},
    {"Button6", "Panel5", {21, 11, 92, 25}, Font::Large, "Forklaring"},
    {"Button4", "Panel5", {126, 11, 100, 25}, Font::Large, QString::fromUtf8("Gem på fil")},
    {"Button5", "Panel5", {248, 11, 75, 25}, Font::Large, "Afslut"},
    {"RichEdit2", "Panel2", {6, 309, 185, 89}, Font::Explanation, ""},
};

// A label given by the top-left corner of its design position. Its expected size comes from its
// caption and font.
struct Labelled {
    const char* name;
    QPoint design;
    Font font;
    QString caption;
};

// Labels place their top-left corner; their size follows their caption.
const Labelled kLabels[] = {
    {"Label1", {90, 48}, Font::Large, "Gruppe 1     Gruppe 2"},
    {"Label2", {8, 78}, Font::Window, "Kategori 1"},
    {"Label3", {8, 108}, Font::Window, "Kategori 2"},
    {"Label4", {8, 147}, Font::Window, "Ialt"},
    {"Label5", {8, 174}, Font::Window, "Indtast for hver gruppe data for to af felterne"},
    {"Label6", {8, 227}, Font::Large, "Gruppe 1: "},
    {"Label7", {92, 227}, Font::Large, ""},
    {"Label8", {8, 254}, Font::Large, "="},
    {"Label9", {55, 254}, Font::Large, ""},
    {"Label10", {160, 254}, Font::Large, ""},
    {"Label11", {8, 281}, Font::Large, "Gruppe 2:"},
    {"Label12", {92, 281}, Font::Large, ""},
    {"Label13", {8, 308}, Font::Large, "="},
    {"Label14", {55, 308}, Font::Large, ""},
    {"Label15", {160, 308}, Font::Large, ""},
    {"Label16", {8, 335}, Font::Large, "Forskel:"},
    {"Label17", {90, 335}, Font::Large, ""},
    {"Label18", {8, 362}, Font::Large, "="},
    {"Label19", {55, 362}, Font::Large, ""},
    {"Label20", {160, 362}, Font::Large, ""},
    {"Label21", {8, 392}, Font::Large, "Cohen d ="},
    {"Label22", {103, 392}, Font::Large, ""},
};

// Expected values come from the window's own DesignScale, so each check holds at any resolution
// the run uses.
class LayoutTest : public WindowTest {
protected:
    const DesignScale& scale() const { return window->designScale(); }

    // The window font comes from windowFontPixels, which ScreenResolutionGivesTheDesignOnlyAt120
    // ties to MulDiv(13, dpi, 120). The other fonts are design sizes passed through scaled().
    int pixelSize(Font font) const {
        switch (font) {
        case Font::Window: return scale().windowFontPixels;
        case Font::Large: return scale().scaled(17);
        case Font::Log: return scale().scaled(15);
        case Font::Explanation: return scale().scaled(13);
        }
        // Reached only for a value outside the enum.
        return 0;
    }

    // A control docked to an edge of its parent, with the geometry it should have in a window of a
    // given size.
    struct Docked {
        const char* name;
        const char* parent;
        QRect expected;
    };

    // Where the docked controls belong in a window of this size: the left
    // panel keeps its width, the heading and the button bar their heights,
    // and the log pane takes what is left.
    std::vector<Docked> dockedAt(QSize windowSize) const {
        // The 30 pixels are the status bar, whose height does not scale.
        const int height = windowSize.height() - 30;
        const int leftWidth = scale().scaled(273);
        const int rightWidth = windowSize.width() - leftWidth;
        // The heading and bar heights are distances between two scaled edges. At the design size,
        // 630x488 gives a height of 458, a left width of 273, a right width of 357, and a heading
        // and bar of 41 pixels each. The bar then starts at 458-1-41=416 and the log is
        // 458-2-41-41=374 high.
        const int headingHeight = scale().scaled(42) - scale().scaled(1);
        const int barHeight = scale().scaled(457) - scale().scaled(416);
        return {
            {"Panel1", "ClientArea", {0, 0, leftWidth, height}},
            {"Panel2", "ClientArea", {leftWidth, 0, rightWidth, height}},
            {"Panel4", "Panel1", {1, 1, leftWidth - 2, headingHeight}},
            {"Panel3", "Panel2", {1, 1, rightWidth - 2, headingHeight}},
            {"Panel5", "Panel2", {1, height - 1 - barHeight, rightWidth - 2, barHeight}},
            {"RichEdit1", "Panel2", {1, 1 + headingHeight, rightWidth - 2, height - 2 - headingHeight - barHeight}},
        };
    }

    // EXPECT_NE reports the missing name but still returns null, so the caller's ASSERT_NE is what
    // stops the test.
    QWidget* control(const char* name) const {
        auto* w = window->findChild<QWidget*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

// The measured resolution must be the one named by QT_FONT_DPI, which main sets to 120 when unset.
// Only at 120 may the scale be the identity.
TEST_F(LayoutTest, ScreenResolutionGivesTheDesignOnlyAt120) {
    const int dpi = ScreenPixelsPerInch();
    EXPECT_EQ(dpi, qEnvironmentVariableIntValue("QT_FONT_DPI"));
    EXPECT_EQ(scale().windowFontPixels, MulDiv(13, dpi, 120));
    EXPECT_EQ(scale().isIdentity(), dpi == 120);
    if (dpi == 120) {
        // The status bar's top at 458 is 488 minus its fixed 30.
        EXPECT_EQ(window->size(), QSize(630, 488));
        EXPECT_EQ(window->StatusBar1->geometry(), QRect(0, 458, 630, 30));
    }
}

TEST_F(LayoutTest, WindowAndStatusBar) {
    // The window size scales, but the status bar's height stays at 30.
    const int width = scale().scaled(630);
    const int height = scale().scaled(488);
    EXPECT_EQ(window->windowTitle(), "Brokval");
    EXPECT_EQ(window->size(), QSize(width, height));
    // The status bar keeps its height at every resolution.
    EXPECT_EQ(window->StatusBar1->geometry(), QRect(0, height - 30, width, 30));
    EXPECT_TRUE(window->StatusBar1->isSizeGripEnabled());
    auto* text = window->StatusBar1->findChild<QLabel*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QString::fromUtf8("Brokval ") + kBrokvalVersion + QString::fromUtf8(" · fri software fra Brokvals udviklere"));
}

// The panels and the log pane are docked: computed from the scaled window
// and the scaled heights of the heading and the button bar.
TEST_F(LayoutTest, DockedPanelsAndLogPane) {
    // The rectangles dockedAt gives for 630x488 at the identity scale, in the same order as its
    // result.
    const QRect atDesign[] = {{0, 0, 273, 458}, {273, 0, 357, 458}, {1, 1, 271, 41},
                              {1, 1, 355, 41},  {1, 416, 355, 41},  {1, 42, 355, 374}};
    const std::vector<Docked> docked = dockedAt(window->size());
    // Equal counts keep atDesign[i] paired with docked[i].
    ASSERT_EQ(docked.size(), std::size(atDesign));
    for (std::size_t i = 0; i < docked.size(); ++i) {
        const Docked& d = docked[i];
        QWidget* w = control(d.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget()->objectName(), d.parent) << d.name;
        EXPECT_EQ(w->geometry(), d.expected) << d.name;
        if (scale().isIdentity()) {
            EXPECT_EQ(w->geometry(), atDesign[i]) << d.name;
        }
    }
}

TEST_F(LayoutTest, PanelsCaptionsAndFonts) {
    const struct {
        const char* name;
        QString caption;
        Font font;
    } panels[] = {{"Panel1", "", Font::Window},          {"Panel2", "", Font::Window},
                  {"Panel3", "Log", Font::Large},        {"Panel4", "Antal observationer", Font::Large},
                  {"Panel5", "", Font::Window}};
    for (const auto& p : panels) {
        // Every panel is expected to be a QFrame with a one-pixel raised panel frame that never
        // takes the focus.
        auto* panel = qobject_cast<QFrame*>(control(p.name));
        ASSERT_NE(panel, nullptr) << p.name;
        EXPECT_EQ(static_cast<Panel*>(panel)->caption(), p.caption) << p.name;
        EXPECT_EQ(panel->font().pixelSize(), pixelSize(p.font)) << p.name;
        EXPECT_EQ(panel->frameShape(), QFrame::Panel) << p.name;
        EXPECT_EQ(panel->frameShadow(), QFrame::Raised) << p.name;
        EXPECT_EQ(panel->lineWidth(), 1) << p.name;
        EXPECT_EQ(panel->focusPolicy(), Qt::NoFocus) << p.name;
    }
}

TEST_F(LayoutTest, FieldsButtonsAndExplanationPane) {
    for (const Placed& p : kPlaced) {
        QWidget* w = control(p.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget()->objectName(), p.parent) << p.name;
        // The window's own rectangle scaling is the expectation here, and at 120 ppi it must leave
        // the design rectangle unchanged.
        EXPECT_EQ(w->geometry(), scale().scaled(p.design)) << p.name;
        if (scale().isIdentity()) {
            EXPECT_EQ(w->geometry(), p.design) << p.name;
        }
        EXPECT_EQ(w->font().pixelSize(), pixelSize(p.font)) << p.name;
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            EXPECT_EQ(b->text(), p.text) << p.name;
            EXPECT_FALSE(b->autoDefault()) << p.name;
            EXPECT_FALSE(b->isDefault()) << p.name;
        }
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            EXPECT_TRUE(e->text().isEmpty()) << p.name;
            EXPECT_FALSE(e->isReadOnly()) << p.name;
            // No validator, no input mask and no length limit, so the fields accept any text and
            // the calculation alone judges it.
            EXPECT_TRUE(e->validator() == nullptr && e->inputMask().isEmpty()) << p.name;
            EXPECT_EQ(e->maxLength(), std::numeric_limits<int>::max()) << p.name;
        }
    }
    // The hidden explanation pane holds the 37 lines of ExplanationText(), one per text line.
    EXPECT_FALSE(window->RichEdit2->isVisible());
    const QStringList explanation = window->RichEdit2->toPlainText().split('\n');
    ASSERT_EQ(explanation.size(), 37);
    for (int i = 0; i < 37; ++i)
        EXPECT_EQ(explanation[i].toStdString(), ExplanationText()[static_cast<std::size_t>(i)]) << "line " << i;
    EXPECT_TRUE(window->RichEdit1->isVisible());
}

TEST_F(LayoutTest, LabelsSitAtTheirPlaceAndFitTheirCaption) {
    for (const Labelled& l : kLabels) {
        auto* label = qobject_cast<QLabel*>(control(l.name));
        ASSERT_NE(label, nullptr) << l.name;
        EXPECT_EQ(label->parentWidget()->objectName(), "Panel1") << l.name;
        EXPECT_EQ(label->text(), l.caption) << l.name;
        EXPECT_EQ(label->font().pixelSize(), pixelSize(l.font)) << l.name;
        // Wrapping the point in an empty rectangle reuses the rectangle scaling for a position,
        // and only the top-left corner is compared.
        EXPECT_EQ(label->pos(), scale().scaled(QRect(l.design, QSize())).topLeft()) << l.name;
        const QFontMetrics metrics(label->font());
        // An empty caption is measured as one space, so an empty result label keeps the width of a
        // space and one line of height.
        const int width = metrics.horizontalAdvance(l.caption.isEmpty() ? QStringLiteral(" ") : l.caption);
        EXPECT_EQ(label->size(), QSize(width, metrics.height())) << l.name;
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << l.name;
        EXPECT_FALSE(label->wordWrap()) << l.name;
    }
}

TEST_F(LayoutTest, LogPaneSettings) {
    QPlainTextEdit* log = window->RichEdit1;
    EXPECT_EQ(log->font().pixelSize(), pixelSize(Font::Log));
    EXPECT_FALSE(log->isReadOnly());
    EXPECT_TRUE(log->tabChangesFocus());
    EXPECT_EQ(log->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(log->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(log->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_TRUE(log->toPlainText().isEmpty());
    // In Qt, a maximum block count of 0 means the log has no limit on its length.
    EXPECT_EQ(log->maximumBlockCount(), 0);  // no length limit
}

// Resizing: the left panel keeps its width, the log pane takes the rest, the
// bars keep their heights, and a low window cuts off the lowest controls
// without scroll bars.
TEST_F(LayoutTest, ResizingKeepsTheLeftPanelAndStretchesTheLog) {
    const int leftWidth = scale().scaled(273);
    // 200 pixels wider and 100 taller than the design size.
    window->resize(scale().scaled(630) + 200, scale().scaled(488) + 100);
    QApplication::processEvents();
    EXPECT_EQ(window->Panel1->width(), leftWidth);
    EXPECT_EQ(window->Panel2->width(), window->width() - leftWidth);
    EXPECT_EQ(window->Panel5->height(), scale().scaled(457) - scale().scaled(416));
    // QRect::bottom() is the last pixel row, so the bar ends one pixel above Panel2's lower edge.
    // At the design size, 416+41-1=456=458-2.
    EXPECT_EQ(window->Panel5->geometry().bottom(), window->Panel2->height() - 2);
    // Button5 keeps its design position inside the bar at any width.
    EXPECT_EQ(window->Button5->pos(), scale().scaled(QRect(248, 11, 75, 25)).topLeft());
    EXPECT_EQ(window->RichEdit1->height(),
              window->Panel2->height() - 2 - window->Panel3->height() - window->Panel5->height());

    // Smaller than the design in both directions.
    window->resize(scale().scaled(200), scale().scaled(300));
    QApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(scale().scaled(200), scale().scaled(300)));
    EXPECT_EQ(window->Panel1->width(), leftWidth);
    EXPECT_EQ(window->Button2->geometry(), scale().scaled(QRect(8, 427, 89, 25)));
    // Button2 keeps its design place, which now lies below the bottom of the left panel. It is cut
    // off rather than moved, and no scroll bar appears.
    EXPECT_GT(window->Button2->geometry().top(), window->Panel1->height());
}

// However low or narrow the window was made, the docked controls come back
// to their places when it is restored or maximised: the heading and the
// button bar to their full heights, the left panel to its width.
TEST_F(LayoutTest, DockedControlsComeBackAfterAnySizes) {
    // Read before any resizing, so it is the scaled design size.
    const QSize design = window->size();
    const struct {
        const char* what;
        std::vector<QSize> sizes;
    } journeys[] = {
        {"very low", {{design.width(), 60}}},
        {"lower still", {{design.width(), 40}}},
        {"lower than the status bar", {{design.width(), 10}}},
        {"very narrow", {{200, design.height()}}},
        {"narrower than a bevel", {{1, design.height()}}},
        {"low and narrow", {{20, 20}}},
        {"low, then narrow, then both", {{design.width(), 60}, {150, design.height()}, {100, 45}}},
    };
    const struct {
        const char* how;
        std::function<void(TBrokval&)> back;
    } returns[] = {
        {"restored", [design](TBrokval& w) { w.resize(design); }},
        {"maximised", [](TBrokval& w) { w.showMaximized(); }},
    };
    for (const auto& journey : journeys) {
        for (const auto& way : returns) {
            reopen();  // so that one journey's fault cannot hide another's
            for (const QSize size : journey.sizes) {
                window->resize(size);
                QApplication::processEvents();
            }
            way.back(*window);
            QApplication::processEvents();
            // dockedAt gives sensible rectangles only for a window at least as wide as the design,
            // since the log pane takes the width left after the fixed left panel.
            ASSERT_GE(window->width(), design.width()) << journey.what << ", " << way.how;
            for (const Docked& d : dockedAt(window->size()))
                EXPECT_EQ(control(d.name)->geometry(), d.expected) << d.name << " " << journey.what << ", " << way.how;
        }
    }
}

// No size limits: the window can be made as small as the user likes, also
// with the status bar's size grip.
TEST_F(LayoutTest, TheWindowHasNoMinimumSize) {
    // The window must accept a 10x10 size without being enlarged.
    EXPECT_EQ(window->minimumSize(), QSize(0, 0));
    window->resize(10, 10);
    QApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(10, 10));

    window->resize(window->designScale().scaled(630), window->designScale().scaled(488));
    auto* grip = window->StatusBar1->findChild<QSizeGrip*>();
    ASSERT_NE(grip, nullptr);
    const QPoint from = grip->rect().center();
    QTest::mousePress(grip, Qt::LeftButton, {}, from);
    // The grip is dragged up and left in 70 steps of 10 pixels, 700 in all, which is more than the
    // design size, so the window shrinks as far as the grip allows.
    for (int step = 1; step <= 70; ++step) QTest::mouseMove(grip, from - QPoint(10 * step, 10 * step));
    QTest::mouseRelease(grip, Qt::LeftButton, {}, from - QPoint(700, 700));
    QApplication::processEvents();
    EXPECT_LT(window->width(), 27);
    // A height below 30 means the window has become lower than its own status bar.
    EXPECT_LT(window->height(), 30);
}

}  // namespace
}  // namespace brokval::test

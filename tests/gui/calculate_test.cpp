// The calculate button: derived counts written back, the data-entry dialog,
// and the square root's domain-error boxes between the stages of results.
#include <QFontMetrics>

#include "Umain/error_box.h"
#include "window_fixture.h"

namespace brokval::test {
namespace {

using Kind = RecordingBoxes::Kind;

class CalculateTest : public WindowTest {
protected:
    // Types the six field texts (empty ones are left alone) and presses the button.
    void calculate(const QStringList& fields) {
        QLineEdit* edits[] = {window->Edit1, window->Edit2, window->Edit3, window->Edit4, window->Edit5, window->Edit6};
        for (int i = 0; i < 6; ++i) {
            edits[i]->clear();
            if (!fields[i].isEmpty()) typeInto(edits[i], fields[i]);
        }
        click(window->Button1);
    }
};

TEST_F(CalculateTest, TypicalUseFillsInTheCountsAndShowsTheTenResults) {
    const QPoint upperBoundAt = window->Label10->pos();
    calculateExample();

    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(fieldTexts(), QStringList({"40", "30", "60", "70", "100", "100"}));
    EXPECT_EQ(window->Counts, (CountTable{40, 30, 60, 70, 100, 100}));
    EXPECT_EQ(resultTexts(), kExampleLabelTexts);

    // The labels grew to their texts; the ones to their right stayed put.
    const QFontMetrics metrics(window->Label7->font());
    EXPECT_EQ(window->Label7->width(), metrics.horizontalAdvance(kExampleLabelTexts[0]));
    EXPECT_EQ(window->Label19->width(), metrics.horizontalAdvance(kExampleLabelTexts[7]));
    EXPECT_EQ(window->Label10->pos(), upperBoundAt);
}

// Each failed press shows one dialog and leaves the results of the last
// successful one; a group that succeeded still gets its derived count.
TEST_F(CalculateTest, FailedInputShowsOneDialogAndKeepsTheResults) {
    const struct {
        const char* what;
        QStringList fields;  // Edit1 to Edit6
        CountTable table;
        QStringList fieldsAfter;
    } cases[] = {
        {"all empty", {"", "", "", "", "", ""}, {-1, -1, -1, -1, -1, -1}, {"", "", "", "", "", ""}},
        {"derived category count of 0, group 2 completes",
         {"", "30", "60", "", "60", "100"}, {0, 30, 60, 70, 60, 100}, {"", "30", "60", "70", "60", "100"}},
        {"sum does not add up", {"40", "30", "60", "70", "99", "100"}, {40, 30, 60, 70, 99, 100},
         {"40", "30", "60", "70", "99", "100"}},
        {"both groups fail", {"x", "", "60", "", "", ""}, {-1, -1, 60, -1, -1, -1}, {"x", "", "60", "", "", ""}},
        {"derived negative count", {"", "1", "70", "1", "50", ""}, {-20, 1, 70, 1, 50, 2},
         {"", "1", "70", "1", "50", "2"}},
    };
    calculateExample();
    for (const auto& c : cases) {
        boxes.shown.clear();
        calculate(c.fields);
        ASSERT_EQ(boxes.shown.size(), 1u) << c.what;
        EXPECT_EQ(boxes.shown[0].kind, Kind::Information) << c.what;
        EXPECT_EQ(boxes.shown[0].title, "Information") << c.what;
        EXPECT_EQ(boxes.shown[0].text, "Fejl i data indtastningen") << c.what;
        EXPECT_EQ(window->Counts, c.table) << c.what;
        EXPECT_EQ(fieldTexts(), c.fieldsAfter) << c.what;
        EXPECT_EQ(resultTexts(), kExampleLabelTexts) << c.what;
    }
}

// A group total of 0: one box per square root of a negative NaN, each shown
// while the labels of the stages before it are already set.
TEST_F(CalculateTest, ZeroTotalsGiveTheDomainBoxesBetweenTheStages) {
    const QStringList none = {"", "", "", "", "", "", "", "", "", ""};
    const struct {
        const char* what;
        QStringList fields;
        std::vector<int> labelsSetAtEachBox;  // counted in the order they are set
    } cases[] = {
        {"group 1 empty, pooled proportion inside (0, 1)", {"0", "30", "0", "", "", "100"}, {0, 6}},
        {"group 1 empty, pooled proportion 0", {"0", "0", "0", "", "", "100"}, {0, 6, 7}},
        {"both groups empty", {"0", "0", "0", "0", "", ""}, {0, 0, 6, 7}},
    };
    for (const auto& c : cases) {
        window->Button2Click();
        boxes.shown.clear();
        calculate(c.fields);
        ASSERT_EQ(boxes.shown.size(), c.labelsSetAtEachBox.size()) << c.what;
        const QStringList finalTexts = resultTexts();
        // The order in which the labels are set, by their place in name order.
        const int setOrder[] = {0, 1, 2, 3, 4, 5, 9, 6, 7, 8};
        for (std::size_t b = 0; b < boxes.shown.size(); ++b) {
            const RecordingBoxes::Box& box = boxes.shown[b];
            EXPECT_EQ(box.kind, Kind::Error) << c.what;
            EXPECT_EQ(box.title, ExecutableFileName()) << c.what;
            EXPECT_EQ(box.text, "sqrt: DOMAIN error") << c.what;
            QStringList expected = none;
            for (int k = 0; k < c.labelsSetAtEachBox[b]; ++k) expected[setOrder[k]] = finalTexts[setOrder[k]];
            EXPECT_EQ(box.shownAtBox, expected) << c.what << ", box " << b;
        }
        EXPECT_EQ(finalTexts[0], "    -NAN +-     +NAN") << c.what;
        for (const QString& text : finalTexts) EXPECT_FALSE(text.isEmpty()) << c.what;
    }
}

}  // namespace
}  // namespace brokval::test

// What a screen reader reads of our own widgets: a label's caption as its name and text, the
// gauge's value in words, the steps at which the gauge is heard, and a line edit's text.
#include "platform/AccessibleWidgets.h"
#include "platform/Gauge.h"
#include "platform/Label.h"

#include <QAccessible>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <gtest/gtest.h>

#include <vector>

TEST(AccessibleWidgets, ALabelIsStaticTextWithItsCaptionAsNameAndText)
{
    TLabel label;
    label.setCaption(QStringLiteral("   Falscher Zug !      25 Strafsekunden. "));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&label);
    ASSERT_TRUE(iface);
    EXPECT_EQ(iface->role(), QAccessible::StaticText);
    EXPECT_EQ(iface->text(QAccessible::Name), label.caption());
    QAccessibleTextInterface* text = iface->textInterface();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->characterCount(), label.caption().size());
    EXPECT_EQ(text->text(3, 11), QStringLiteral("Falscher"));
    label.setCaption(QStringLiteral("0"));
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("0")) << "a new caption is read at once";
    // A label named by its owner keeps that name; its caption stays its text.
    label.setAccessibleName(QStringLiteral("Uhr"));
    label.setCaption(QStringLiteral("17"));
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Uhr"));
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("17"));
}

TEST(AccessibleWidgets, TheGaugeIsAProgressBarThatSaysItsValueInWordsAndOffersNothingToSet)
{
    TGauge gauge;
    gauge.setAccessibleName(QStringLiteral("Uhr"));
    gauge.setMaxValue(240);
    gauge.setProgress(180);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&gauge);
    ASSERT_TRUE(iface);
    EXPECT_EQ(iface->role(), QAccessible::ProgressBar);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Uhr"));
    EXPECT_EQ(iface->text(QAccessible::Description), QStringLiteral("180 / 240"));
    gauge.setSpokenValue([](int32_t v, int32_t max) { return QStringLiteral("%1 von %2 Punkten").arg(v).arg(max); });
    EXPECT_EQ(iface->text(QAccessible::Description), QStringLiteral("180 von 240 Punkten"));
    // No value: a reader would say it in percent, and the bridge would offer to raise and
    // lower it.
    EXPECT_FALSE(iface->valueInterface());
    const QStringList actions = iface->actionInterface() ? iface->actionInterface()->actionNames() : QStringList();
    EXPECT_FALSE(actions.contains(QAccessibleActionInterface::increaseAction()));
    EXPECT_FALSE(actions.contains(QAccessibleActionInterface::decreaseAction()));
}

TEST(AccessibleWidgets, TheGaugeIsHeardAtEachTenthOfItsRangeAndAtZeroNotAtEveryStep)
{
    for (int max : {100, 37, 1152}) {
        SCOPED_TRACE(max);
        TGauge gauge;
        gauge.setMaxValue(max);
        int signalled = 0;
        QObject::connect(&gauge, &TGauge::stepReached, [&] { ++signalled; });
        std::vector<int> heardAt;
        int step = gauge.announcedStep();
        for (int v = max; v >= 0; --v) {
            gauge.setProgress(v);
            if (gauge.announcedStep() != step)
                heardAt.push_back(v);
            step = gauge.announcedStep();
        }
        // Full, then each of the ten tenths entered on the way down, then zero.
        ASSERT_EQ(heardAt.size(), 12u);
        EXPECT_EQ(signalled, 12);
        EXPECT_EQ(heardAt.front(), max);
        EXPECT_EQ(heardAt.back(), 0);
        for (size_t i = 1; i + 1 < heardAt.size(); ++i)
            EXPECT_EQ(int64_t(10) * heardAt[i] / max, 10 - int(i)) << heardAt[i];
    }
}

TEST(AccessibleWidgets, ALineEditIsReadWholeAndEditedThroughItsValidator)
{
    installWidgetAccessibility();
    QLineEdit edit;
    edit.setText(QStringLiteral("Zoë"));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&edit);
    ASSERT_TRUE(iface);
    EXPECT_EQ(iface->role(), QAccessible::EditableText);
    QAccessibleTextInterface* text = iface->textInterface();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("Zoë"));
    // One run over the whole text: a reader that reads by runs reads every character.
    for (int offset : {0, 2}) {
        int start = -1, end = -1;
        text->attributes(offset, &start, &end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, 3);
    }
    edit.selectAll();
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(text->selectionCount(), 1);
    EXPECT_EQ(end - start, 3);

    // Typing through the reader goes through the validator, as typing at the keyboard does.
    edit.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-zë]*")), &edit));
    QAccessibleEditableTextInterface* editable = iface->editableTextInterface();
    ASSERT_TRUE(editable);
    editable->insertText(3, QStringLiteral("1"));
    EXPECT_EQ(edit.text(), QStringLiteral("Zoë"));
    editable->insertText(3, QStringLiteral("y"));
    EXPECT_EQ(edit.text(), QStringLiteral("Zoëy"));
    editable->deleteText(0, 1);
    EXPECT_EQ(edit.text(), QStringLiteral("oëy"));
}

// The radio group keeps its choice across caption changes and never points past its items.
#include "platform/ui/RadioGroup.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Checks that a radio group's choice stays within its items. New captions keep the chosen position
// and the buttons, while a list too short for the choice, or an index outside it, resets the
// choice to -1.
TEST(RadioGroup, CaptionChangesKeepTheChoiceAndFewerItemsDropIt)
{
    ui::RadioGroup group(u"İrsaliye"_s);
    QSignalSpy changed(&group, &ui::RadioGroup::itemsChanged);
    EXPECT_EQ(group.itemIndex(), -1);

    group.setItems({ u"Yok"_s, u"Tek"_s, u"Çok"_s });
    group.setItemIndex(1);
    const QList<QRadioButton*> before = group.findChildren<QRadioButton*>();

    group.setItems({ u"None"_s, u"One"_s, u"Many"_s });
    EXPECT_EQ(group.items(), (QStringList { u"None"_s, u"One"_s, u"Many"_s }));
    EXPECT_EQ(group.itemIndex(), 1);
    // Equal pointers show that the existing buttons were given new captions, not replaced.
    EXPECT_EQ(group.findChildren<QRadioButton*>(), before);
    EXPECT_TRUE(before[1]->isChecked());

    group.setItems({ u"None"_s });
    EXPECT_EQ(group.itemIndex(), -1);
    EXPECT_EQ(group.findChildren<QRadioButton*>().size(), 1);
    // One signal for each setItems call, none for setItemIndex.
    EXPECT_EQ(changed.count(), 3);
}

TEST(RadioGroup, ChoosingNoneOrAPositionOutsideClearsTheChoice)
{
    ui::RadioGroup group;
    group.setItems({ u"A"_s, u"B"_s });
    for (int outside : { -1, 2, 7 }) {
        // Each pass needs a choice to lose.
        group.setItemIndex(0);
        group.setItemIndex(outside);
        EXPECT_EQ(group.itemIndex(), -1) << outside;
        for (QRadioButton* b : group.findChildren<QRadioButton*>())
            EXPECT_FALSE(b->isChecked());
    }
    group.setItemIndex(1);
    EXPECT_EQ(group.itemIndex(), 1);
}

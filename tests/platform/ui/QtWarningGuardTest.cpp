// A grid handed an editor it does not hold (the cell the user typed in lost) fails the test in which Qt
// warns of it.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// A view whose editor slots the test calls as a delegate does.
class View : public QTableView {
public:
    using QTableView::closeEditor;
    using QTableView::commitData;
};

void commitAnEditorOfNoCell()
{
    QStandardItemModel model(2, 2);
    View view;
    view.setModel(&model);
    QLineEdit stranger;
    view.commitData(&stranger);
}

void closeAnEditorOfNoCell()
{
    QStandardItemModel model(2, 2);
    View view;
    view.setModel(&model);
    QLineEdit stranger;
    view.closeEditor(&stranger, QAbstractItemDelegate::NoHint);
}

TEST(QtWarningGuard, AnEditorTheViewDoesNotHoldFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(commitAnEditorOfNoCell(),
                            "commitData called with an editor that does not belong to this view");
    EXPECT_NONFATAL_FAILURE(closeAnEditorOfNoCell(),
                            "closeEditor called with an editor that does not belong to this view");
}

} // namespace

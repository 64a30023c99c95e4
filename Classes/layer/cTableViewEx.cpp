#include "Classes/layer/cTableViewEx.h"

cTableViewEx* cTableViewEx::create(eng::TableViewDataSource* dataSource, const eng::Size& viewSize,
                                   eng::TableViewDelegate* delegate) {
    auto* view = new cTableViewEx();
    // The view is handed back whatever the initialisation says; its users have no failure path.
    view->initWithViewSize(viewSize, nullptr);
    view->autorelease();
    view->setDataSource(dataSource);
    view->updateContentSize();
    view->setDirection(eng::kScrollViewDirectionVertical);
    view->setVerticalFillOrder(eng::kTableViewFillTopDown);
    view->setDelegate(delegate);
    return view;
}

float cTableViewEx::scrollFraction(float largestY, float smallestY, float currentY) {
    float fraction = (largestY - currentY) / (largestY - smallestY);
    // Written so that NaN (a list exactly as tall as the view, at rest) lands on 1.
    if (!(fraction < 1.0f)) fraction = 1.0f;
    if (!(fraction > 0.0f)) fraction = 0.0f;
    return fraction;
}

void cTableViewEx::scrollViewDidScroll(eng::ScrollView* view) {
    eng::TableView::scrollViewDidScroll(view);
    if (!view) return;
    const float fraction = scrollFraction(view->maxContainerOffset().y, view->minContainerOffset().y,
                                          view->getContentOffset().y);
    if (mPercentDelegate) mPercentDelegate->onScrollPercent(fraction);
}

#pragma once
// The menus' side of a delivery: every failed write goes to the error trap
// on line 25 (retry or give up, as the teacher says), and the page panel
// follows the pages as they go out.
#include "app/app.h"
#include "printing/page_delivery.h"
#include "printing/page_panel.h"

class ScreenWatcher : public DeliveryWatcher {
  public:
    ScreenWatcher(App& app, PanelSide side, bool toFile)
        : app_(app), side_(side), toFile_(toFile) {}
    bool retry(int error) override;
    bool asksTheUser() const override { return true; }
    void startPage(const PrintedPage& page) override;
    void firstLineWritten(const PrintedPage& page) override;

  private:
    App& app_;
    PanelSide side_;
    bool toFile_;
};

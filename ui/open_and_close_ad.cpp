/*
 * Tests IsInstanced before each Instance call, so both actions are skipped when no controller
 * exists.
 */
#include "ui/open_and_close_ad.h"

#include "ui/cross_prom_controller.h"

namespace UI {

void OpenandCloseAd::Start() {
    if (CrossPromController::IsInstanced()) CrossPromController::Instance()->OnQuitClick();
}

void OpenandCloseAd::CrossPromoShowAds() {
    if (CrossPromController::IsInstanced()) CrossPromController::Instance()->InvokeNewAd();
}

}  // namespace UI

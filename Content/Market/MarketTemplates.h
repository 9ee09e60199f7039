#pragma once

namespace Content::Market {

// The magnet shop: on a rounded panel the title, the magnet with the time an offer grants, the buy
// button with the price and a close button.
inline constexpr const char* kMktMagnetDlg = "MktMagnetDlg";

// The worker shop: on a rounded panel the title, the advert row "👷 +30:00" with its 🎬 button, or
// "Come back tomorrow" once today's advert is used, and a close button.
inline constexpr const char* kMktWorkerDlg = "MktWorkerDlg";

// Sprites of the shop dialogs.
inline constexpr const char* kSpritePanel = "dlg_panel";
inline constexpr const char* kSpriteBuy = "btn_buy";
inline constexpr const char* kSpriteClose = "btn_close";

void RegisterMarketTemplates();

} // namespace Content::Market

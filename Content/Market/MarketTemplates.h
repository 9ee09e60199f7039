#pragma once

namespace Content::Market {

// The magnet shop: on a rounded panel the title, the magnet with the time an offer grants, the buy
// button with the price and a close button.
inline constexpr const char* kMktMagnetDlg = "MktMagnetDlg";

// Sprites of the shop dialogs.
inline constexpr const char* kSpritePanel = "dlg_panel";
inline constexpr const char* kSpriteBuy = "btn_buy";
inline constexpr const char* kSpriteClose = "btn_close";

void RegisterMarketTemplates();

} // namespace Content::Market

#pragma once

// The fixed look of the chart, in logical pixels unless a name says percent.
namespace chart_style {
inline constexpr int kMarginLeftPercent = 3;
inline constexpr int kMarginRightPercent = 3;
inline constexpr int kMarginTopPercent = 4;
inline constexpr int kMarginBottomPercent = 4;
inline constexpr int kBevelWidth = 1;
inline constexpr int kTitleGap = 4;

inline constexpr int kDepthPercent = 15;

inline constexpr int kAxisWidth = 2;
inline constexpr int kTickLength = 4;
inline constexpr int kMinorTickCount = 3;
inline constexpr int kMinorTickLength = 2;
inline constexpr int kAxisLabelGap = 2;
inline constexpr int kVerticalLabelSpacing = 4;
inline constexpr int kHorizontalLabelSpacing = 8;

inline constexpr int kLegendTopPercent = 10;
inline constexpr int kLegendMaxRows = 10;
inline constexpr int kLegendColorWidthPercent = 12;
inline constexpr int kLegendMinSwatchWidth = 8;
inline constexpr int kLegendShadowSize = 3;
inline constexpr int kLegendPaddingX = 4;
inline constexpr int kLegendPaddingY = 2;
inline constexpr int kLegendRowExtra = 2;
inline constexpr int kLegendTextGap = 4;
inline constexpr int kLegendPlotGap = 8;

inline constexpr int kMarkPaddingX = 3;
inline constexpr int kMarkPaddingY = 1;

// How much darker the visible top and side faces of a bar are than its front.
inline constexpr int kTopFaceDarkening = 32;
inline constexpr int kSideFaceDarkening = 64;
} // namespace chart_style

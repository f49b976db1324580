#pragma once

#include <string_view>

namespace kandrel {

// The report page's look: one column that reads on a phone, charts that keep their lettering
// legible by scrolling sideways on a narrow screen instead of shrinking.
inline constexpr std::string_view kReportStyle = R"css(
:root{color-scheme:light;--ink:#1d2430;--muted:#5b6575;--line:#d9dee7;--accent:#1f6feb;--bad:#c62828;--warn:#e69500}
*{box-sizing:border-box}
body{margin:0 auto;max-width:1040px;padding:16px 20px 40px;font:15px/1.45 system-ui,-apple-system,"Segoe UI",Roboto,sans-serif;color:var(--ink);background:#f6f7f9}
h1{font-size:22px;margin:4px 0 14px}
h2{font-size:17px;margin:0 0 10px}
section{background:#fff;border:1px solid var(--line);border-radius:10px;padding:14px 16px;margin:0 0 14px}
.facts{display:grid;grid-template-columns:repeat(auto-fit,minmax(150px,1fr));gap:10px}
section.facts{padding:12px 16px}
.fact{display:flex;flex-direction:column}
.fact span{color:var(--muted);font-size:13px}
.fact b{font-size:18px}
.largest{margin:10px 0 4px}
.plot{overflow-x:auto;margin:8px 0}
svg.chart{display:block;width:100%;min-width:620px;height:auto}
svg .grid{stroke:var(--line);stroke-width:1}
svg .axis{fill:var(--muted);font-size:12px}
svg .band{fill:#2e7d32;opacity:.08}
svg .trace{fill:none;stroke:var(--accent);stroke-width:2;stroke-linejoin:round}
svg .dot{fill:var(--accent)}
svg .flash line{stroke:var(--warn);stroke-width:2;stroke-dasharray:4 3}
svg .flash circle{fill:var(--warn)}
svg .collision line{stroke:var(--bad);stroke-width:2}
svg .collision circle{fill:var(--bad)}
h1,p,td,.fact b{overflow-wrap:anywhere}
table{width:100%;border-collapse:collapse;margin-top:8px;font-size:14px}
th,td{text-align:left;padding:5px 8px;border-bottom:1px solid var(--line)}
th{color:var(--muted);font-weight:600}
.number{text-align:right;font-variant-numeric:tabular-nums}
tr.bad td{color:var(--bad)}
@media (max-width:600px){body{padding:10px}section{padding:10px}h1{font-size:19px}}
)css";

}  // namespace kandrel

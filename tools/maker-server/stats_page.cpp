/*
 * Builds the statistics page as one HTML string from counts that are already grouped and sorted.
 * Each row goes through small cell helpers that escape its text, and each section adds up its own
 * totals while it writes its rows. The fixed head carries the styles, so the page needs no other
 * file.
 */
#include "stats_page.h"

#include <cstdio>

namespace maker {
namespace {

// Leaves body and html open; statsPage() closes them after the sections. The charset matters
// because the title and the dash in rate() are not ASCII.
constexpr const char* kHead = R"html(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>frente · house ads and installs</title>
<style>
  * { box-sizing: border-box; animation: none !important; transition: none !important; }
  body { margin: 0; font: 16px/1.45 "DejaVu Sans", Verdana, sans-serif; color: #F8EDD4;
         background: #22264B; }
  header { padding: 28px 32px 12px; }
  h1 { margin: 0; font-size: 28px; color: #FFC93C; }
  header p { margin: 4px 0 0; color: #A9ADD6; }
  section { margin: 18px 32px 28px; padding: 20px 24px; background: #343A72;
            border-radius: 18px; overflow-x: auto; }
  @media (max-width: 600px) {
    header { padding: 22px 18px 8px; }
    section { margin: 14px 12px 20px; padding: 16px 12px; }
    table { font-size: 14px; }
    th { font-size: 12px; }
  }
  h2 { margin: 0 0 12px; font-size: 20px; }
  table { width: 100%; border-collapse: collapse; }
  th, td { padding: 8px 10px; text-align: left; border-bottom: 1px solid #4A519A; }
  th { color: #A9ADD6; font-weight: normal; font-size: 14px; text-transform: uppercase;
       letter-spacing: .04em; }
  td.n { text-align: right; font-variant-numeric: tabular-nums; }
  th.n { text-align: right; }
  tfoot td { font-weight: bold; border-bottom: none; }
  .empty { color: #A9ADD6; font-style: italic; }
</style>
</head>
<body>
<header><h1>House ads and installs</h1><p>What the game and its house-ad pages reported to this
server.</p></header>
)html";

// Escaping happens here, so callers pass plain text; text escaped beforehand would show its
// entities.
std::string cell(std::string_view text, bool number = false) {
  return std::string(number ? "<td class=\"n\">" : "<td>") + escapeHtml(text) + "</td>";
}

std::string number(int64_t n) {
  return cell(std::to_string(n), true);
}

// Without a whole there is no rate, so a dash stands in and the division by zero is avoided.
// Otherwise 3 of 40 gives "7.5 %". The doubled percent sign prints one, and snprintf cuts the text
// to the buffer.
std::string rate(int64_t part, int64_t whole) {
  if (whole == 0) return cell("–", true);
  char text[16];
  std::snprintf(text, sizeof text, "%.1f %%",
                100.0 * static_cast<double>(part) / static_cast<double>(whole));
  return cell(text, true);
}

// Makes an empty value visible in the table; the store writes one when a page leaves out a context
// key.
std::string shown(std::string_view value) {
  return value.empty() ? "(none)" : std::string(value);
}

// A section with one table: its head, its rows and a footer row of totals.
std::string section(std::string_view title, std::string_view head, const std::string& rows,
                    std::string_view whenEmpty, const std::string& totals) {
  // Title, head, rows and totals go in as they are, so they must be finished HTML.
  std::string html = "<section><h2>" + std::string(title) + "</h2>\n<table><thead><tr>" +
                     std::string(head) + "</tr></thead><tbody>\n";
  // The empty message spans five columns, the width of both tables; a table with another number of
  // columns needs this changed.
  html += rows.empty()
              ? "<tr><td class=\"empty\" colspan=\"5\">" + std::string(whenEmpty) + "</td></tr>\n"
              : rows;
  return html + "</tbody><tfoot><tr>" + totals + "</tr></tfoot></table></section>\n";
}

std::string creativeSection(const std::vector<CreativeCounts>& rows) {
  std::string body;
  int64_t impressions = 0, clicks = 0;
  for (const CreativeCounts& row : rows) {
    body += "<tr>" + cell(shown(row.campaign)) + cell(shown(row.creative)) +
            number(row.impressions) + number(row.clicks) + rate(row.clicks, row.impressions) +
            "</tr>\n";
    impressions += row.impressions;
    clicks += row.clicks;
  }
  // The total rate comes from the summed counts, not from the rows' rates: 1 click in 10 and 1 in
  // 90 give 2 in 100, so "2.0 %".
  return section("Page events per campaign and creative",
                 "<th>Campaign</th><th>Creative</th><th class=\"n\">Impressions</th>"
                 "<th class=\"n\">Clicks</th><th class=\"n\">Click rate</th>",
                 body, "No page has reported yet.",
                 "<td colspan=\"2\">All</td>" + number(impressions) + number(clicks) +
                     rate(clicks, impressions));
}

std::string installSection(const std::vector<InstallCounts>& rows) {
  std::string body;
  int64_t reports = 0, devices = 0;
  for (const InstallCounts& row : rows) {
    body += "<tr>" + cell(std::to_string(row.appId)) + cell(shown(row.name)) +
            cell(shown(row.country)) + number(row.reports) + number(row.devices) + "</tr>\n";
    reports += row.reports;
    // Devices are distinct only within a row, so one that reported under two countries adds 2 to
    // this total.
    devices += row.devices;
  }
  return section("Installations",
                 "<th>App</th><th>Name</th><th>Country</th><th class=\"n\">Reports</th>"
                 "<th class=\"n\">Devices</th>",
                 body, "No installation has reported yet.",
                 "<td colspan=\"3\">All</td>" + number(reports) + number(devices));
}

}  // namespace

// Works in one pass over the input, so the ampersands it writes are not escaped again. Both quote
// characters are replaced too, which lets the result stand inside a quoted attribute. Bytes of
// multi-byte UTF-8 characters match no case and pass unchanged.
std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string statsPage(const std::vector<CreativeCounts>& creatives,
                      const std::vector<InstallCounts>& installs) {
  // The head comes first and the closing tags last, since the sections are only fragments of the
  // body.
  return kHead + creativeSection(creatives) + installSection(installs) + "</body>\n</html>\n";
}

}  // namespace maker

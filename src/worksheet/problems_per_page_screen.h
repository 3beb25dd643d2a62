#pragma once
// Asks how many problems stand across and down a page, with a miniature page.
#include <string>
#include <vector>

#include "app/app.h"
#include "worksheet/worksheet_format.h"

constexpr int MinProblemsAcross = 3;
constexpr int MinProblemsDown = 3;
constexpr int MaxProblemsDown = 10;

// Wide numbers leave room for fewer columns.
int maxProblemsAcross(const WorksheetFormat& format);

// Screen rows that receive a row of signs for `down` rows of problems.
std::vector<int> previewRows(int down);

// Blanks before the first sign and between two signs for `across` problems.
struct PreviewSpacing {
    int indent;
    int gap;
};
PreviewSpacing previewSpacing(int across);

// "+", "-", "x", the division sign, or "*" for a random sign in every cell.
std::string previewSign(Operation operation);

void drawPagePreview(App& app, int across, int down, const std::string& sign);

// Writes problemsAcross and problemsDown; returns when the user accepts.
void askProblemsPerPage(App& app, WorksheetFormat& format);

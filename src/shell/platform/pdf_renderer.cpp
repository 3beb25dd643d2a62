#include "shell/platform/pdf_renderer.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "shell/base/error_numbers.h"
#include "shell/platform/child_process.h"
#include "shell/platform/companion_program.h"

namespace {

constexpr const char* RendererName = "sumwell3-pdf";
// Five pages take well under a second; a renderer that hangs must not hold
// the screen for ever.
constexpr int RenderTimeoutMs = 60000;

// The renderer ends with the program's number for a file it could not write.
constexpr std::array<int, 11> fileErrors{
    err::FileNotFound, err::DiskFull,        err::BadFileName,      err::PermissionDenied,
    err::DiskNotReady, err::DiskMediaError,  err::PathNotFound,     err::FileExists,
    err::TooManyFiles, err::FileAccessError, err::DeviceUnavailable};

// The renderer's own statuses for input, paper and font faults and the
// libraries failing are all the device being unavailable to the program.
int render(std::vector<std::string> arguments, std::string_view input) {
    arguments.insert(arguments.begin(), pdfRendererPath().string());
    ChildOutcome outcome = runWithInput(arguments, input, RenderTimeoutMs);
    if (outcome.succeeded()) return 0;
    if (!outcome.started || outcome.timedOut) return err::DeviceUnavailable;
    const bool fileError =
        std::find(fileErrors.begin(), fileErrors.end(), outcome.exitStatus) != fileErrors.end();
    return fileError ? outcome.exitStatus : err::DeviceUnavailable;
}

}  // namespace

std::filesystem::path pdfRendererPath() {
    return companionPath(RendererName, SUMWELL_BIN_DIR);
}

bool pdfRendererAvailable() {
    return isRunnable(pdfRendererPath());
}

int renderPdf(std::string_view pages, std::string_view title, const std::filesystem::path& out) {
    return render({"-o", out.string(), "-t", std::string(title), "-"}, pages);
}

int renderDocument(std::string_view document, const std::filesystem::path& out) {
    return render({"--document", "-o", out.string(), "-"}, document);
}

#include "shell/platform/pdf_renderer.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <string>
#include <system_error>

#include "shell/base/error_numbers.h"
#include "shell/platform/child_process.h"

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

bool isExecutable(const std::filesystem::path& path) {
    return access(path.c_str(), X_OK) == 0 && !std::filesystem::is_directory(path);
}

}  // namespace

std::filesystem::path pdfRendererPath() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path beside = self.parent_path() / RendererName;
        if (isExecutable(beside)) return beside;
    }
    return std::filesystem::path(SUMWELL_BIN_DIR) / RendererName;
}

bool pdfRendererAvailable() {
    return isExecutable(pdfRendererPath());
}

int renderPdf(std::string_view pages, std::string_view title, const std::filesystem::path& out) {
    ChildOutcome outcome = runWithInput(
        {pdfRendererPath().string(), "-o", out.string(), "-t", std::string(title), "-"}, pages,
        RenderTimeoutMs);
    if (outcome.succeeded()) return 0;
    if (!outcome.started || outcome.timedOut) return err::DeviceUnavailable;
    const bool fileError =
        std::find(fileErrors.begin(), fileErrors.end(), outcome.exitStatus) != fileErrors.end();
    return fileError ? outcome.exitStatus : err::DeviceUnavailable;
}

#include "app/GameFolder.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace oxa6 {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

bool IsFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

}  // namespace

FolderEnvironment ReadFolderEnvironment() {
  return FolderEnvironment{Variable("OXA6_HOME"), Variable("XDG_DATA_HOME"), Variable("HOME")};
}

std::optional<fs::path> ChooseGameFolder(const std::optional<std::string>& dirOption,
                                         const FolderEnvironment& environment, std::string& error) {
  if (dirOption) return fs::path(*dirOption);
  if (environment.oxa6Home) return fs::path(*environment.oxa6Home);
  // The base directory rules of XDG: a relative $XDG_DATA_HOME is ignored.
  if (environment.xdgDataHome && fs::path(*environment.xdgDataHome).is_absolute()) {
    return fs::path(*environment.xdgDataHome) / "oxa6";
  }
  if (environment.home) return fs::path(*environment.home) / ".local" / "share" / "oxa6";
  error = "no game folder: give --dir DIR or set OXA6_HOME (HOME is not set)";
  return std::nullopt;
}

fs::path ExecutablePath() {
  std::error_code error;
  fs::path path = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : path;
}

std::optional<fs::path> ShippedDataFolder(const fs::path& executable) {
  const fs::path buildData = OXA6_BUILD_DATA_DIR;
  const fs::path beside = executable.empty() ? fs::path() : executable.parent_path() / "data";
  // An installed program must not pick up a build tree that happens to exist.
  std::error_code error;
  if (IsFolder(buildData) && (executable.empty() || fs::equivalent(beside, buildData, error))) return buildData;
  const fs::path installed = OXA6_DATA_DIR;
  if (IsFolder(installed)) return installed;
  if (!beside.empty() && IsFolder(beside)) return beside;
  return std::nullopt;
}

std::vector<std::string> SeedGameFolder(const fs::path& folder, const std::optional<fs::path>& shipped) {
  fs::create_directories(folder);
  std::vector<std::string> copied;
  if (!shipped) return copied;
  std::vector<fs::path> sources;
  for (const auto& entry : fs::directory_iterator(*shipped)) {
    if (entry.is_regular_file()) sources.push_back(entry.path());
  }
  std::sort(sources.begin(), sources.end());
  for (const fs::path& source : sources) {
    const fs::path target = folder / source.filename();
    std::error_code missing;
    if (fs::exists(fs::symlink_status(target, missing))) continue;
    // Copied beside the target and renamed, so that an interrupted first run
    // cannot leave half a file that later runs would keep.
    std::string temporaryName = ".";
    temporaryName.append(source.filename().string()).append(".new");
    const fs::path temporary = folder / temporaryName;
    fs::copy_file(source, temporary, fs::copy_options::overwrite_existing);
    fs::rename(temporary, target);
    copied.push_back(source.filename().string());
  }
  return copied;
}

}  // namespace oxa6

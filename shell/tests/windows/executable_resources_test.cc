// The linked quantrel.exe, read back through Windows' own resource and version readers.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "../icon_spots.h"

namespace quantrel::testing {
namespace {

// Resource id of the icon group the executable must carry; the window test asks LoadIconW for the
// same id.
constexpr int kApplicationIconGroup = 32512;

#pragma pack(push, 2)
// Layout of RT_GROUP_ICON data as stored, packed to 2 bytes so sizeof matches: a 6-byte header
// followed by count entries of 14 bytes each.
struct IconGroupHeader {
  WORD reserved;
  WORD type;
  WORD count;
};
// id names the RT_ICON resource holding the image and bytes gives its length; both are checked
// below.
struct IconGroupEntry {
  BYTE width;
  BYTE height;
  BYTE colour_count;
  BYTE reserved;
  WORD planes;
  WORD bit_count;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

// Views one resource's bytes in place inside the loaded module, valid while the module stays
// loaded; empty when the resource is missing.
std::string_view resource(HMODULE module, LPCWSTR name, LPCWSTR type) {
  const HRSRC found = FindResourceW(module, name, type);
  if (found == nullptr) return {};
  const HGLOBAL loaded = LoadResource(module, found);
  return {static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found)};
}

class Executable : public ::testing::Test {
 protected:
  // Maps the executable once for the whole suite, as data and image resource, so none of its code
  // runs; SetUp fails every test if this failed.
  static void SetUpTestSuite() {
    module_ = LoadLibraryExW(QUANTREL_EXE, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  }
  static void TearDownTestSuite() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  void SetUp() override { ASSERT_NE(module_, nullptr) << "cannot open quantrel.exe"; }

  static HMODULE module_;
};
HMODULE Executable::module_ = nullptr;

// 16, 32 and 48 px as bitmaps with alpha, 256 px (0 in the group's byte) as a PNG.
TEST_F(Executable, CarriesTheDesignedIconAtFourSizesUnderTheApplicationIconGroup) {
  const auto group = resource(module_, MAKEINTRESOURCEW(kApplicationIconGroup), MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
  // Each size check comes before the memcpy it guards, so a short resource fails the test instead
  // of being read past its end.
  ASSERT_GE(group.size(), sizeof(IconGroupHeader));
  IconGroupHeader header{};
  std::memcpy(&header, group.data(), sizeof header);
  // Type 1 marks icons rather than cursors.
  EXPECT_EQ(header.type, 1);
  ASSERT_EQ(header.count, 4);
  // Exactly a header plus four entries: 6 + 4 × 14 = 62 bytes.
  ASSERT_EQ(group.size(), sizeof header + 4 * sizeof(IconGroupEntry));

  std::set<int> sides;
  for (int i = 0; i < header.count; ++i) {
    IconGroupEntry entry{};
    // Entries are copied out rather than cast, because at 14 bytes each their DWORD fields may not
    // be aligned.
    std::memcpy(&entry, group.data() + sizeof header + i * sizeof entry, sizeof entry);
    sides.insert(entry.width);
    EXPECT_EQ(entry.bit_count, 32);
    const auto image = resource(module_, MAKEINTRESOURCEW(entry.id), MAKEINTRESOURCEW(3));  // RT_ICON
    // The image resource's length must match what the group entry claims.
    ASSERT_EQ(image.size(), entry.bytes);
    if (entry.width == 0) {
      // The 256 px image is checked only for the eight-byte PNG signature; its pixels are not
      // read.
      EXPECT_EQ(image.substr(0, 8), std::string_view("\x89PNG\r\n\x1a\n", 8));
      continue;
    }
    BITMAPINFOHEADER bitmap{};
    ASSERT_GE(image.size(), sizeof bitmap);
    std::memcpy(&bitmap, image.data(), sizeof bitmap);
    EXPECT_EQ(bitmap.biWidth, entry.width);
    EXPECT_EQ(bitmap.biBitCount, 32);
    // Pixels start biSize bytes in; at 32 bits there is no colour table before them.
    const auto* pixels = reinterpret_cast<const BYTE*>(image.data()) + bitmap.biSize;
    for (const IconSpot& spot : kIconSpots) {
      // Rows run bottom to top; pixels are blue, green, red, alpha.
      const int row = entry.width - 1 - spot_pixel(spot.y, entry.width);
      // At 4 bytes per pixel, rows need no padding, so the offset is (row × width + column) × 4;
      // at 16 px, a spot in image row 0 lands in stored row 15.
      const BYTE* pixel = pixels + (row * entry.width + spot_pixel(spot.x, entry.width)) * 4;
      EXPECT_EQ(pixel[3], spot.rgba[3]) << "alpha of " << spot.what << " in the " << int{entry.width} << " px icon";
      // For a fully transparent spot only the alpha is compared, not the colour.
      if (spot.rgba[3] == 0) continue;
      EXPECT_EQ((std::vector<int>{pixel[2], pixel[1], pixel[0]}),
                (std::vector<int>{spot.rgba[0], spot.rgba[1], spot.rgba[2]}))
          << spot.what << " in the " << int{entry.width} << " px icon";
    }
  }
  // Because a set is used, a repeated width among the four entries would leave a side missing and
  // fail here.
  EXPECT_EQ(sides, (std::set<int>{16, 32, 48, 0}));
}

TEST_F(Executable, CarriesTheVersionRecord) {
  // The record's size is asked for first so the buffer can hold it; the fixed part is then queried
  // at the root path.
  const DWORD size = GetFileVersionInfoSizeW(QUANTREL_EXE, nullptr);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> record(size);
  ASSERT_TRUE(GetFileVersionInfoW(QUANTREL_EXE, 0, size, record.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);
  // 0x3f is VS_FFI_FILEFLAGSMASK, and no flag such as debug or prerelease is set; 0x40004 is
  // VOS_NT_WINDOWS32.
  EXPECT_EQ(fixed->dwFileFlagsMask, 0x3fu);
  EXPECT_EQ(fixed->dwFileFlags, 0u);
  EXPECT_EQ(fixed->dwFileOS, 0x40004u);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  WORD* translation = nullptr;
  ASSERT_TRUE(
      VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
  // One translation of two WORDs: language 0 and code page 0x04b0 (1200, UTF-16), which together
  // name the 000004b0 string block read below.
  ASSERT_EQ(length, 4u);
  EXPECT_EQ(translation[0], 0x0000);
  EXPECT_EQ(translation[1], 0x04b0);

  const std::pair<std::wstring, std::wstring> strings[] = {
      {L"CompanyName", L"lumisk"},   {L"FileDescription", L"Quantrel"}, {L"FileVersion", L"1.0.0"},
      {L"ProductName", L"Quantrel"}, {L"ProductVersion", L"1.0.0"},
  };
  for (const auto& [name, expected] : strings) {
    wchar_t* value = nullptr;
    // Each string is read from the block named by that translation.
    const std::wstring path = L"\\StringFileInfo\\000004b0\\" + name;
    ASSERT_TRUE(VerQueryValueW(record.data(), path.c_str(), reinterpret_cast<void**>(&value), &length))
        << std::string(name.begin(), name.end());
    EXPECT_EQ(std::wstring(value), expected) << std::string(name.begin(), name.end());
  }
}

TEST_F(Executable, AsksForCommonControlsSixInItsOnlyManifest) {
  int manifests = 0;
  // Counts every RT_MANIFEST (type 24) resource; the callback adds one per name through the
  // LONG_PTR it is given.
  EnumResourceNamesW(
      module_, MAKEINTRESOURCEW(24),
      [](HMODULE, LPCWSTR, LPWSTR, LONG_PTR count) -> BOOL {
        ++*reinterpret_cast<int*>(count);
        return TRUE;
      },
      reinterpret_cast<LONG_PTR>(&manifests));
  EXPECT_EQ(manifests, 1);

  // Id 1 holds an executable's manifest. The common controls 6 dependency's attributes are
  // searched for as plain text, so their order in it does not matter.
  const std::string manifest{resource(module_, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))};  // RT_MANIFEST
  for (const char* attribute :
       {R"(name="Microsoft.Windows.Common-Controls")", R"(version="6.0.0.0")", R"(processorArchitecture="*")",
        R"(publicKeyToken="6595b64144ccf1df")", R"(language="*")"}) {
    EXPECT_NE(manifest.find(attribute), std::string::npos) << attribute;
  }
}

// The PE headers and import table, read from the file itself.
class PeFile {
 public:
  explicit PeFile(const wchar_t* path) {
    std::ifstream in{path, std::ios::binary};
    // Reads the whole file into memory; a missing file leaves bytes_ empty, so headers() returns
    // null.
    bytes_.assign(std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{});
  }

  // Checks the DOS header, then the NT headers at e_lfanew, returning null when the file is too
  // short or either signature is wrong; it reads the 64-bit header layout.
  const IMAGE_NT_HEADERS64* headers() const {
    if (bytes_.size() < sizeof(IMAGE_DOS_HEADER)) return nullptr;
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(bytes_.data());
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) return nullptr;
    const auto offset = static_cast<std::size_t>(dos->e_lfanew);
    if (bytes_.size() < offset + sizeof(IMAGE_NT_HEADERS64)) return nullptr;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(bytes_.data() + offset);
    return nt->Signature == IMAGE_NT_SIGNATURE ? nt : nullptr;
  }

  // Walks the import descriptors from the import directory until an entry has no name or its name
  // lies in no section. It dereferences headers() unchecked, so callers check it first.
  std::vector<std::string> imported_dlls() const {
    std::vector<std::string> names;
    const auto& directory = headers()->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto at = at_rva(directory.VirtualAddress); at != nullptr; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
      IMAGE_IMPORT_DESCRIPTOR entry{};
      std::memcpy(&entry, at, sizeof entry);
      const char* name = entry.Name == 0 ? nullptr : at_rva(entry.Name);
      if (name == nullptr) break;
      names.emplace_back(name);
    }
    return names;
  }

 private:
  // Maps a relative virtual address to file bytes through the section whose raw data contains it;
  // null when no section does.
  const char* at_rva(DWORD rva) const {
    const auto* nt = headers();
    const auto* section = IMAGE_FIRST_SECTION(nt);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
      if (rva >= section->VirtualAddress && rva < section->VirtualAddress + section->SizeOfRawData) {
        return bytes_.data() + section->PointerToRawData + (rva - section->VirtualAddress);
      }
    }
    return nullptr;
  }

  std::vector<char> bytes_;
};

TEST(ExecutableFile, IsAGuiProgramThatNeedsNoDllOutsideTheSystem) {
  const PeFile exe{QUANTREL_EXE};
  ASSERT_NE(exe.headers(), nullptr);
  // A GUI subsystem means no console opens when the program starts.
  EXPECT_EQ(exe.headers()->OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);

  wchar_t system_folder[MAX_PATH]{};
  GetSystemDirectoryW(system_folder, MAX_PATH);
  const auto dlls = exe.imported_dlls();
  EXPECT_FALSE(dlls.empty());
  for (const auto& dll : dlls) {
    std::string lower = dll;
    // Lower-cased so the loader check ignores the case the import name was written in.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_NE(lower, "webview2loader.dll") << "loaded at run time, never linked";
    // Every import must exist as a file in the system folder, so nothing beside the executable is
    // needed to start it.
    const std::wstring in_system = std::wstring{system_folder} + L"\\" + std::wstring(dll.begin(), dll.end());
    EXPECT_NE(GetFileAttributesW(in_system.c_str()), INVALID_FILE_ATTRIBUTES) << dll << " is not a system DLL";
  }
}

}  // namespace
}  // namespace quantrel::testing

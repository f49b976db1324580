// The Linux reader of a Windows executable's version record, on small PE files built here.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/temp_folder.h"
#include "platform/file_version.h"

namespace kandrel::testing {
namespace {

// What a test may vary in the built file; the defaults give a 32-bit file with a readable version
// record.
struct PeShape {
  bool pe32Plus = false;
  std::uint32_t resourceType = 16;  // 16: a version record
  std::uint32_t signature = 0xFEEF04BD;
};

// A buffer written at absolute offsets in any order. It grows as needed and fills gaps with zeros,
// so the builder below writes only the fields that are not zero.
class Bytes {
 public:
  void put16(std::size_t at, std::uint32_t value) { put(at, value, 2); }
  void put32(std::size_t at, std::uint32_t value) { put(at, value, 4); }
  void putText(std::size_t at, std::string_view text) {
    grow(at + text.size());
    text.copy(bytes_.data() + at, text.size());
  }
  const std::string& bytes() const { return bytes_; }

 private:
  void put(std::size_t at, std::uint32_t value, std::size_t width) {
    grow(at + width);
    // Low byte first, as PE files store numbers, whatever the byte order of the machine.
    for (std::size_t i = 0; i < width; ++i) {
      bytes_[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
  }
  void grow(std::size_t size) {
    if (bytes_.size() < size) bytes_.resize(size, '\0');
  }
  std::string bytes_;
};

// A PE file with one section ".rsrc" holding a resource tree of one type, one name (1) and one
// language, whose data is a version block with the given file version.
std::string peFile(std::uint32_t versionMs, std::uint32_t versionLs, PeShape shape = {}) {
  constexpr std::size_t kPeHeader = 0x40;
  // The optional header follows the 4-byte signature and the 20-byte file header.
  constexpr std::size_t kOptionalHeader = kPeHeader + 24;
  constexpr std::uint32_t kSectionRva = 0x1000;
  constexpr std::size_t kSectionFile = 0x200;
  // The fixed part, 96 bytes or 112 in PE32+, plus 16 data directories of 8 bytes: 224 or 240.
  const std::uint16_t optionalSize = shape.pe32Plus ? 240 : 224;
  const std::size_t directories = kOptionalHeader + (shape.pe32Plus ? 112 : 96);

  Bytes pe;
  pe.putText(0, "MZ");
  pe.put32(0x3C, kPeHeader);
  // The length is given because the literal would otherwise end at its first zero byte.
  pe.putText(kPeHeader, std::string("PE\0\0", 4));
  pe.put16(kPeHeader + 4, shape.pe32Plus ? 0x8664 : 0x14C);
  pe.put16(kPeHeader + 6, 1);
  pe.put16(kPeHeader + 20, optionalSize);
  pe.put16(kOptionalHeader, shape.pe32Plus ? 0x20B : 0x10B);
  pe.put32(directories - 4, 16);
  // Directory 2 is the resource table; it holds the section's address in memory, not its place in
  // the file.
  pe.put32(directories + 2 * 8, kSectionRva);
  pe.put32(directories + 2 * 8 + 4, 0x100);

  // The section table begins right after the optional header, so this offset depends on the size
  // set above.
  const std::size_t section = kOptionalHeader + optionalSize;
  pe.putText(section, ".rsrc");
  pe.put32(section + 8, 0x100);
  pe.put32(section + 12, kSectionRva);
  pe.put32(section + 16, 0x100);
  pe.put32(section + 20, kSectionFile);

  // Directories at 0x00 (types), 0x18 (names), 0x30 (languages); data entry at 0x48.
  const auto directory = [&](std::size_t at, std::uint32_t id, std::uint32_t target) {
    // A directory is a 16-byte header, whose last field counts the entries with a number as id,
    // plus one 8-byte entry. That makes 24 bytes, hence the spacing of 0x18.
    pe.put16(kSectionFile + at + 14, 1);
    pe.put32(kSectionFile + at + 16, id);
    pe.put32(kSectionFile + at + 20, target);
  };
  // The high bit marks a target that is another directory. The language entry lacks it and so
  // leads to the data entry. These targets count from the start of the section.
  directory(0x00, shape.resourceType, 0x80000000u | 0x18);
  directory(0x18, 1, 0x80000000u | 0x30);
  directory(0x30, 0x409, 0x48);
  // Unlike the targets above, this is a memory address. A reader must subtract 0x1000 and add
  // 0x200 to reach the block at 0x258 in the file.
  pe.put32(kSectionFile + 0x48, kSectionRva + 0x58);
  pe.put32(kSectionFile + 0x4C, 92);

  const std::size_t block = kSectionFile + 0x58;
  // 6 bytes of header, 30 of key in UTF-16, 2 for its closing zero and 2 of padding make 40; the
  // fixed record of 52 bytes brings the block to 92.
  pe.put16(block, 92);
  pe.put16(block + 2, 52);
  const std::string key = "VS_VERSION_INFO";
  for (std::size_t i = 0; i < key.size(); ++i) pe.put16(block + 6 + 2 * i, std::uint8_t(key[i]));
  pe.put32(block + 40, shape.signature);
  pe.put32(block + 44, 0x00010000);
  pe.put32(block + 48, versionMs);
  pe.put32(block + 52, versionLs);
  // Writing the last four bytes stretches the file to 0x300, so the raw size in the section header
  // holds.
  pe.put32(kSectionFile + 0xFC, 0);  // the section's full raw size
  return pe.bytes();
}

class PeFileVersionTest : public ::testing::Test {
 protected:
  std::string versionOf(const std::string& bytes) {
    folder.write("OMSI.exe", bytes);
    return platform::SystemFileVersion().versionText(folder.file("OMSI.exe"));
  }

  TempFolder folder;
};

// Each 32-bit half holds two numbers, the high one first: 0x00020002 and 0x00200000 give 2.2 and
// 32.0. The values of 65535 show that the parts are read as unsigned.
TEST_F(PeFileVersionTest, ReadsTheFourNumbersOfTheFixedRecord) {
  EXPECT_EQ(versionOf(peFile(0x00020002, 0x00200000)), "2.2.32.0");
  EXPECT_EQ(versionOf(peFile(0x00020003, 0x00040000)), "2.3.4.0");
  EXPECT_EQ(versionOf(peFile(0xFFFF0001, 0x0002FFFF, {.pe32Plus = true})), "65535.1.2.65535");
}

TEST_F(PeFileVersionTest, FilesWithoutAReadableRecordHaveNoVersion) {
  const std::string good = peFile(0x00020003, 0x00040000);
  // Each file fails at a different stage. The cut at 0x250 keeps the directories but loses the
  // version block at 0x258; the cut at 0x180 keeps the headers but none of the section, which
  // starts at 0x200. Resource type 3 leaves a sound tree that has no version entry.
  const std::pair<std::string, std::string> files[] = {
      {"no version resource", peFile(0x00020003, 0x00040000, {.resourceType = 3})},
      {"damaged record", peFile(0x00020003, 0x00040000, {.signature = 0x12345678})},
      {"cut inside the resources", good.substr(0, 0x250)},
      {"cut after the headers", good.substr(0, 0x180)},
      {"text file", "not an executable"},
      {"empty file", ""},
  };
  for (const auto& [what, bytes] : files) {
    EXPECT_EQ(versionOf(bytes), "No version specification") << what;
  }
}

TEST_F(PeFileVersionTest, MissingFileHasNoVersion) {
  EXPECT_EQ(platform::SystemFileVersion().versionText(folder.file("missing.exe")),
            "No version specification");
}

}  // namespace
}  // namespace kandrel::testing

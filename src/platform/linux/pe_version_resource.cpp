// Linux only: the PE file layout, read little-endian from whatever bytes the reader offers.
#include "platform/linux/pe_version_resource.h"

#include <vector>

namespace kandrel::platform {
namespace {

constexpr std::uint16_t kDosMagic = 0x5A4D;         // "MZ"
constexpr std::uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr std::uint32_t kResourceDirectoryIndex = 2;
constexpr std::uint32_t kVersionResourceType = 16;  // RT_VERSION
constexpr std::uint32_t kVersionResourceName = 1;   // VS_VERSION_INFO
constexpr std::uint32_t kSubdirectoryBit = 0x80000000u;
constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BDu;
constexpr std::uint64_t kSectionHeaderSize = 40;
constexpr std::uint64_t kResourceDirectorySize = 16;
constexpr std::uint64_t kResourceEntrySize = 8;
// Header of the version block (length, value length, type, "VS_VERSION_INFO" in UTF-16 with its
// terminator), padded to a multiple of four: the fixed record starts here.
constexpr std::uint64_t kFixedInfoOffset = 40;
constexpr std::uint64_t kFixedInfoSize = 52;

// Only the three section header fields needed to turn an RVA into a file offset. They are copied
// out of the raw table, so a section stays usable after the table buffer is gone.
struct Section {
  std::uint32_t virtualAddress;
  std::uint32_t rawSize;
  std::uint32_t rawOffset;
};

// Works from the highest byte down, so the result doesn't depend on the host's byte order: bytes
// 3C 01 with width 2 give 0x01, then 0x013C. The caller must ensure that at + width lies within
// the bytes and that width is at most 4.
std::uint32_t littleEndian(std::span<const std::byte> bytes, std::size_t at, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = width; i-- > 0;)
    value = (value << 8) | std::to_integer<std::uint32_t>(bytes[at + i]);
  return value;
}

// Turns the reader's true or false into optionals, so a failed read can't pass for a zero value.
// It keeps a reference to the reader, which must outlive it.
class PeReader {
 public:
  explicit PeReader(const ByteReader& read) : read_(read) {}

  std::optional<std::uint16_t> u16(std::uint64_t offset) const {
    std::array<std::byte, 2> bytes{};
    if (!read_(offset, bytes)) return std::nullopt;
    return static_cast<std::uint16_t>(littleEndian(bytes, 0, 2));
  }

  std::optional<std::uint32_t> u32(std::uint64_t offset) const {
    std::array<std::byte, 4> bytes{};
    if (!read_(offset, bytes)) return std::nullopt;
    return littleEndian(bytes, 0, 4);
  }

  std::optional<std::vector<std::byte>> bytes(std::uint64_t offset, std::uint64_t size) const {
    std::vector<std::byte> buffer(size);
    if (!read_(offset, buffer)) return std::nullopt;
    return buffer;
  }

 private:
  const ByteReader& read_;
};

// The file offset of `size` bytes at `rva`, when one section holds them all in the file.
std::optional<std::uint64_t> fileOffsetOf(const std::vector<Section>& sections, std::uint64_t rva,
                                          std::uint64_t size) {
  // For a section at RVA 0x1000 with raw offset 0x400 and raw size 0x200, 16 bytes at RVA 0x1010
  // give file offset 0x410. The limit is the raw size because memory past it has no bytes in the
  // file. The 64-bit sums keep large 32-bit inputs from wrapping round to a small offset that
  // would pass.
  for (const Section& section : sections) {
    if (rva < section.virtualAddress) continue;
    const std::uint64_t inSection = rva - section.virtualAddress;
    if (inSection + size <= section.rawSize) return section.rawOffset + inSection;
  }
  return std::nullopt;
}

std::optional<std::vector<Section>> readSections(const PeReader& pe, std::uint64_t tableOffset,
                                                 std::uint16_t count) {
  // The table is fetched in one read, so a file cut off inside it yields no sections at all rather
  // than a partial list. The 16-bit count bounds the buffer to under 3 MB.
  const auto table = pe.bytes(tableOffset, count * kSectionHeaderSize);
  if (!table) return std::nullopt;
  std::vector<Section> sections;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = i * kSectionHeaderSize;
    sections.push_back({littleEndian(*table, at + 12, 4), littleEndian(*table, at + 16, 4),
                        littleEndian(*table, at + 20, 4)});
  }
  return sections;
}

// The RVA of the resource directory, from the optional header's data directories.
std::optional<std::uint32_t> resourceDirectoryRva(const PeReader& pe, std::uint64_t optionalHeader,
                                                  std::uint16_t optionalHeaderSize) {
  const auto magic = pe.u16(optionalHeader);
  if (!magic || (*magic != kPe32Magic && *magic != kPe32PlusMagic)) return std::nullopt;
  // PE32+ widens several earlier fields to 8 bytes, which moves the directory count from 92 to
  // 108. The resource entry is the third of 8 bytes each after that count: 92 + 4 + 16 = 112, or
  // 128 in PE32+.
  const std::uint64_t countOffset = *magic == kPe32Magic ? 92 : 108;
  const std::uint64_t directoryOffset = countOffset + 4 + kResourceDirectoryIndex * 8;
  const auto directoryCount = pe.u32(optionalHeader + countOffset);
  if (!directoryCount || *directoryCount <= kResourceDirectoryIndex) return std::nullopt;
  // The entry must end inside the optional header's declared size; beyond it the section table
  // begins, and its bytes would be taken for an RVA.
  if (directoryOffset + 8 > optionalHeaderSize) return std::nullopt;
  const auto rva = pe.u32(optionalHeader + directoryOffset);
  // A zero RVA marks a directory the file doesn't have.
  if (!rva || *rva == 0) return std::nullopt;
  return rva;
}

class ResourceTree {
 public:
  ResourceTree(const PeReader& pe, const std::vector<Section>& sections, std::uint32_t rootRva)
      : pe_(pe), sections_(sections), rootRva_(rootRva) {}

  // The raw entry value of the entry with `id` in the directory at `directoryOffset` (relative to
  // the root), or of its first entry when no id is asked for.
  std::optional<std::uint32_t> entry(std::uint32_t directoryOffset,
                                     std::optional<std::uint32_t> id) const {
    const std::uint64_t directoryRva = std::uint64_t{rootRva_} + directoryOffset;
    const auto header = at(directoryRva, kResourceDirectorySize);
    if (!header) return std::nullopt;
    const auto named = pe_.u16(*header + 12);
    const auto numbered = pe_.u16(*header + 14);
    if (!named || !numbered) return std::nullopt;
    // Named entries come first and numbered ones follow in the same table, so both counts are
    // needed to span it: 1 named and 2 numbered make 3 entries, 24 bytes.
    const std::uint64_t count = std::uint64_t{*named} + *numbered;
    const auto table = at(directoryRva + kResourceDirectorySize, count * kResourceEntrySize);
    if (!table) return std::nullopt;
    const auto entries = pe_.bytes(*table, count * kResourceEntrySize);
    if (!entries) return std::nullopt;
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint32_t name = littleEndian(*entries, i * kResourceEntrySize, 4);
      // Without an id the first entry is returned at once. An empty directory, or one lacking the
      // id, falls through to nullopt.
      if (id && name != *id) continue;
      return littleEndian(*entries, i * kResourceEntrySize + 4, 4);
    }
    return std::nullopt;
  }

  std::optional<std::uint64_t> at(std::uint64_t rva, std::uint64_t size) const {
    return fileOffsetOf(sections_, rva, size);
  }

 private:
  const PeReader& pe_;
  const std::vector<Section>& sections_;
  std::uint32_t rootRva_;
};

// The high bit tells a directory from a leaf, and the rest is an offset from the resource root:
// 0x80000018 gives 0x18. Taking an optional lets a failed lookup pass straight through.
std::optional<std::uint32_t> subdirectory(std::optional<std::uint32_t> entryValue) {
  if (!entryValue || (*entryValue & kSubdirectoryBit) == 0) return std::nullopt;
  return *entryValue & ~kSubdirectoryBit;
}

std::optional<FixedFileVersion> readFixedInfo(const PeReader& pe, std::uint64_t blockOffset,
                                              std::uint32_t blockSize) {
  const auto blockLength = pe.u16(blockOffset);
  const auto valueLength = pe.u16(blockOffset + 2);
  if (!blockLength || !valueLength || *valueLength < kFixedInfoSize) return std::nullopt;
  const std::uint64_t needed = kFixedInfoOffset + kFixedInfoSize;
  // Both the length the block states and the size its data entry gives must cover 40 + 52 = 92
  // bytes.
  if (needed > *blockLength || needed > blockSize) return std::nullopt;
  const auto fixedInfo = pe.bytes(blockOffset + kFixedInfoOffset, kFixedInfoSize);
  if (!fixedInfo || littleEndian(*fixedInfo, 0, 4) != kFixedInfoSignature) return std::nullopt;
  // Each 32-bit half packs two numbers, the more significant in its upper 16 bits: 0x00020003
  // gives 2 and 3.
  const std::uint32_t mostSignificant = littleEndian(*fixedInfo, 8, 4);
  const std::uint32_t leastSignificant = littleEndian(*fixedInfo, 12, 4);
  return FixedFileVersion{static_cast<std::uint16_t>(mostSignificant >> 16),
                          static_cast<std::uint16_t>(mostSignificant & 0xFFFFu),
                          static_cast<std::uint16_t>(leastSignificant >> 16),
                          static_cast<std::uint16_t>(leastSignificant & 0xFFFFu)};
}

}  // namespace

std::optional<FixedFileVersion> readPeFileVersion(const ByteReader& read) {
  const PeReader pe(read);
  // An empty optional differs from any value, so a failed read is turned away here like a wrong
  // signature.
  if (pe.u16(0) != kDosMagic) return std::nullopt;
  const auto peOffset = pe.u32(0x3C);
  if (!peOffset || pe.u32(*peOffset) != kPeSignature) return std::nullopt;

  const std::uint64_t fileHeader = std::uint64_t{*peOffset} + 4;
  const auto sectionCount = pe.u16(fileHeader + 2);
  const auto optionalHeaderSize = pe.u16(fileHeader + 16);
  if (!sectionCount || !optionalHeaderSize) return std::nullopt;
  // The file header is 20 bytes long; the section table follows the optional header at its
  // declared size, not at a fixed distance.
  const std::uint64_t optionalHeader = fileHeader + 20;

  const auto rootRva = resourceDirectoryRva(pe, optionalHeader, *optionalHeaderSize);
  const auto sections = readSections(pe, optionalHeader + *optionalHeaderSize, *sectionCount);
  if (!rootRva || !sections) return std::nullopt;

  const ResourceTree tree(pe, *sections, *rootRva);
  // The levels are type, name and language. The first two must lead to subdirectories, the third
  // to a leaf.
  const auto names = subdirectory(tree.entry(0, kVersionResourceType));
  if (!names) return std::nullopt;
  const auto languages = subdirectory(tree.entry(*names, kVersionResourceName));
  if (!languages) return std::nullopt;
  const auto dataEntry = tree.entry(*languages, std::nullopt);
  if (!dataEntry || (*dataEntry & kSubdirectoryBit) != 0) return std::nullopt;

  // The leaf's offset counts from the resource root, but the RVA stored in the data entry counts
  // from the image base, so the root is added here and not for the block below.
  const auto dataEntryOffset = tree.at(std::uint64_t{*rootRva} + *dataEntry, 16);
  if (!dataEntryOffset) return std::nullopt;
  const auto blockRva = pe.u32(*dataEntryOffset);
  const auto blockSize = pe.u32(*dataEntryOffset + 4);
  if (!blockRva || !blockSize) return std::nullopt;
  const auto blockOffset = tree.at(*blockRva, *blockSize);
  if (!blockOffset) return std::nullopt;
  return readFixedInfo(pe, *blockOffset, *blockSize);
}

}  // namespace kandrel::platform

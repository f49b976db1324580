#pragma once

#include <array>
#include <string>

// The typed table of the live value store: every slot with its index and value type. A slot is a
// constant of its own type, so a call site names it and the compiler checks the value type:
//   store.set(slot::speed, "47");   bool sent = store.get(slot::cmdTicket1);
namespace kandrel {

enum class SlotAccess { readWrite, readOnly };

template <class Value, int Index, SlotAccess Access = SlotAccess::readWrite>
struct Slot {
  using value_type = Value;
  static constexpr int index = Index;
  static constexpr bool writable = Access == SlotAccess::readWrite;
};

template <int Index>
using TextSlot = Slot<std::string, Index>;
template <int Index>
using FlagSlot = Slot<bool, Index>;
template <int Index>
using RealSlot = Slot<double, Index>;

inline constexpr int kSlotIndexCount = 100;

// A flag slot chosen at run time, for code that walks a list of flags (the plugin reply).
class FlagId {
 public:
  // Only writable flags: a reserved flag read through a FlagId could also be set through it.
  template <int Index>
  constexpr FlagId(FlagSlot<Index>) : index_(Index) {}  // NOLINT: implicit on purpose
  constexpr int index() const { return index_; }

 private:
  int index_;
};

namespace slot {

// Values of the plugin feed (texts are bytes as the plugin sent them).
inline constexpr TextSlot<1> speed;
inline constexpr TextSlot<2> collisionReference;
inline constexpr TextSlot<3> temperatureInside;
inline constexpr TextSlot<4> passengers;
inline constexpr TextSlot<5> feedField4;
inline constexpr TextSlot<6> tankLevel;
inline constexpr TextSlot<7> stopRequest;
inline constexpr FlagSlot<9> statusFlag1;
inline constexpr FlagSlot<10> statusFlag2;
inline constexpr FlagSlot<11> statusFlag3;
inline constexpr FlagSlot<12> statusFlag4;
inline constexpr FlagSlot<13> statusFlag5;
inline constexpr FlagSlot<14> statusFlag6;
inline constexpr FlagSlot<15> statusFlag7;
inline constexpr FlagSlot<16> statusFlag8;

// Damages, reply positions 0 to 11.
inline constexpr FlagSlot<17> damageLightFrontLeft;
inline constexpr FlagSlot<18> damageLightFrontRight;
inline constexpr FlagSlot<19> damageLightRearLeft;
inline constexpr FlagSlot<20> damageLightRearRight;
inline constexpr FlagSlot<21> damageIndicatorLeft;
inline constexpr FlagSlot<22> damageIndicatorRight;
inline constexpr FlagSlot<23> damageDoorFront;
inline constexpr FlagSlot<24> damageDoorRear;
inline constexpr FlagSlot<25> damageWiper;
inline constexpr FlagSlot<26> damageElectronics;
inline constexpr FlagSlot<27> damageEngine;
inline constexpr FlagSlot<28> damageHeating;

// One-shot commands, reply positions 12 to 55.
inline constexpr FlagSlot<29> cmdTakeMoney;
inline constexpr FlagSlot<30> cmdCash005;
inline constexpr FlagSlot<31> cmdCash010;
inline constexpr FlagSlot<32> cmdCash015;
inline constexpr FlagSlot<33> cmdCash030;
inline constexpr FlagSlot<34> cmdCash050;
inline constexpr FlagSlot<35> cmdCash100;
inline constexpr FlagSlot<36> cmdCash150;
inline constexpr FlagSlot<37> cmdCash200;
inline constexpr FlagSlot<38> cmdCash400;
inline constexpr FlagSlot<39> cmdCash500;
inline constexpr FlagSlot<40> cmdCash800;
inline constexpr FlagSlot<41> cmdCash1500;
inline constexpr FlagSlot<42> cmdTicket1;
inline constexpr FlagSlot<43> cmdTicket2;
inline constexpr FlagSlot<44> cmdTicket3;
inline constexpr FlagSlot<45> cmdChildNormal;
inline constexpr FlagSlot<46> cmdChildShort;
inline constexpr FlagSlot<47> cmdTicketEnter;
inline constexpr FlagSlot<48> cmdTicketCancel;
inline constexpr FlagSlot<49> cmdTicketGive;
inline constexpr FlagSlot<50> cmdChangeGive;
inline constexpr FlagSlot<53> cmdIbisKey1;
inline constexpr FlagSlot<54> cmdIbisKey2;
inline constexpr FlagSlot<55> cmdIbisKey3;
inline constexpr FlagSlot<56> cmdIbisKey4;
inline constexpr FlagSlot<57> cmdIbisKey5;
inline constexpr FlagSlot<58> cmdIbisKey6;
inline constexpr FlagSlot<59> cmdIbisKey7;
inline constexpr FlagSlot<60> cmdIbisKey8;
inline constexpr FlagSlot<61> cmdIbisKey9;
inline constexpr FlagSlot<62> cmdIbisKey0;
inline constexpr FlagSlot<63> cmdIbisClear;
inline constexpr FlagSlot<64> cmdIbisEnter;
inline constexpr FlagSlot<65> cmdIbisLine;
inline constexpr FlagSlot<66> cmdIbisRoute;
inline constexpr FlagSlot<67> cmdIbisDestination;
inline constexpr FlagSlot<68> cmdIbisForward;
inline constexpr FlagSlot<69> cmdIbisBack;
inline constexpr FlagSlot<70> cmdIbisAdvance;
inline constexpr FlagSlot<71> cmdOpenDoor0;
inline constexpr FlagSlot<72> cmdOpenDoor1;
inline constexpr FlagSlot<73> cmdOpenDoor2;
inline constexpr FlagSlot<74> cmdOpenDoor3;

// Stop names are stored as UTF-8 (their setters convert from the ANSI code page).
inline constexpr TextSlot<78> terminus;
inline constexpr TextSlot<79> feedField24;
inline constexpr TextSlot<80> timetableTexture;
inline constexpr TextSlot<81> nextStop;
inline constexpr TextSlot<82> ibisDisplay;
inline constexpr TextSlot<83> delay;
inline constexpr TextSlot<84> temperatureOutside;
inline constexpr TextSlot<85> simTimeSeconds;
inline constexpr RealSlot<86> collisionX;
inline constexpr RealSlot<87> collisionY;
inline constexpr RealSlot<88> collisionZ;
inline constexpr RealSlot<90> collisionSpeed;
inline constexpr TextSlot<91> clockText;

// Never written: the remote summary shows them as "false".
inline constexpr Slot<bool, 92, SlotAccess::readOnly> reservedFlag1;
inline constexpr Slot<bool, 93, SlotAccess::readOnly> reservedFlag2;
inline constexpr Slot<bool, 94, SlotAccess::readOnly> reservedFlag3;
inline constexpr Slot<bool, 95, SlotAccess::readOnly> reservedFlag4;

}  // namespace slot

// The damage flags in the order of the plugin reply (positions 0 to 11).
inline constexpr std::array<FlagId, 12> kDamageFlags{
    slot::damageLightFrontLeft, slot::damageLightFrontRight, slot::damageLightRearLeft,
    slot::damageLightRearRight, slot::damageIndicatorLeft,   slot::damageIndicatorRight,
    slot::damageDoorFront,      slot::damageDoorRear,        slot::damageWiper,
    slot::damageElectronics,    slot::damageEngine,          slot::damageHeating};

// The one-shot commands in the order of the plugin reply (positions 12 to 55).
inline constexpr std::array<FlagId, 44> kCommandFlags{
    slot::cmdTakeMoney,       slot::cmdCash005,     slot::cmdCash010,     slot::cmdCash015,
    slot::cmdCash030,         slot::cmdCash050,     slot::cmdCash100,     slot::cmdCash150,
    slot::cmdCash200,         slot::cmdCash400,     slot::cmdCash500,     slot::cmdCash800,
    slot::cmdCash1500,        slot::cmdTicket1,     slot::cmdTicket2,     slot::cmdTicket3,
    slot::cmdChildNormal,     slot::cmdChildShort,  slot::cmdTicketEnter, slot::cmdTicketCancel,
    slot::cmdTicketGive,      slot::cmdChangeGive,  slot::cmdIbisKey1,    slot::cmdIbisKey2,
    slot::cmdIbisKey3,        slot::cmdIbisKey4,    slot::cmdIbisKey5,    slot::cmdIbisKey6,
    slot::cmdIbisKey7,        slot::cmdIbisKey8,    slot::cmdIbisKey9,    slot::cmdIbisKey0,
    slot::cmdIbisClear,       slot::cmdIbisEnter,   slot::cmdIbisLine,    slot::cmdIbisRoute,
    slot::cmdIbisDestination, slot::cmdIbisForward, slot::cmdIbisBack,    slot::cmdIbisAdvance,
    slot::cmdOpenDoor0,       slot::cmdOpenDoor1,   slot::cmdOpenDoor2,   slot::cmdOpenDoor3};
}  // namespace kandrel

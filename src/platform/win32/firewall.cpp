// Windows backend of the firewall service: the Windows Firewall's automation objects.
#include "platform/firewall.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/com_objects.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/windows_api.h"
// Win32 headers that need <windows.h> first.
#include <netfw.h>

namespace kandrel::platform {
namespace {

constexpr LONG kTcp = 6;
// Private is 2 and public 4; domain, 1, is left out, so a rule does not apply on a network Windows
// treats as a domain's.
constexpr long kPrivateAndPublicProfiles = NET_FW_PROFILE2_PRIVATE | NET_FW_PROFILE2_PUBLIC;  // 6

// COM for the calling thread for the time of one registration.
class ComApartment {
 public:
  ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment() {
    // Each successful CoInitializeEx, S_FALSE included, needs one CoUninitialize.
    // RPC_E_CHANGED_MODE took no reference, so undoing it would end COM under whoever started it
    // on this thread; that is why the raw result is kept.
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  // A thread that already runs COM in another apartment model can still make these calls.
  HRESULT result() const { return result_ == RPC_E_CHANGED_MODE ? S_OK : result_; }

 private:
  HRESULT result_;
};

// Turns the registered name into a class ID, then loads the object in-process and asks straight
// for `Interface`. COM must be running on the calling thread, so a ComApartment has to be alive.
template <typename Interface>
HRESULT createObject(const wchar_t* programId, ComPtr<Interface>& object) {
  CLSID classId{};
  HRESULT result = CLSIDFromProgID(programId, &classId);
  if (FAILED(result)) return result;
  return CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, __uuidof(Interface),
                          object.putVoid());
}

// Gives eight digits, highest first: shifts 28, 24 and so on down to 0 each pick four bits, so
// E_ACCESSDENIED gives "80070005", and leading zeros are kept.
std::string hexadecimal(HRESULT result) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const auto value = static_cast<unsigned long>(result);
  std::string text;
  for (int shift = 28; shift >= 0; shift -= 4) text += kDigits[(value >> shift) & 0xFu];
  return text;
}

std::string systemMessage(HRESULT result) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(result), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // When Windows has no text for the code, the buffer stays null and the length 0, which leads to
  // the numeric fallback below.
  std::wstring message(buffer == nullptr ? L"" : buffer, length);
  // FORMAT_MESSAGE_ALLOCATE_BUFFER hands over a block from LocalAlloc; the text is copied by now,
  // and freeing null does nothing.
  LocalFree(buffer);
  while (!message.empty() &&
         std::wstring_view(L"\r\n ").find(message.back()) != std::wstring_view::npos)
    message.pop_back();
  if (message.empty()) return "OLE error " + hexadecimal(result);
  return utf8FromWide(message);
}

// The code follows even the numeric fallback, so 8004ABCD without a system text gives
// "EOleException OLE error 8004ABCD 8004ABCD".
std::string automationFailure(HRESULT result) {
  return "EOleException " + systemMessage(result) + " " + hexadecimal(result);
}

// A single port number; anything else (a range, a list, "*") is port 0.
std::uint16_t singlePort(const std::wstring& ports) {
  // Five digits at most keep the value within 99999, far from overflow; the range check at the end
  // then turns "70000" into 0.
  if (ports.empty() || ports.size() > 5) return 0;
  unsigned long value = 0;
  for (const wchar_t digit : ports) {
    if (digit < L'0' || digit > L'9') return 0;
    value = value * 10 + static_cast<unsigned long>(digit - L'0');
  }
  return value > 65535 ? 0 : static_cast<std::uint16_t>(value);
}

// The firewall's rules named `name`, in one pass over its rule list.
HRESULT listRules(INetFwRules& rules, const std::wstring& name, std::vector<FirewallRule>& found) {
  ComPtr<IUnknown> enumerator;
  HRESULT result = rules.get__NewEnum(enumerator.put());
  if (FAILED(result)) return result;
  ComPtr<IEnumVARIANT> each;
  result = enumerator->QueryInterface(IID_IEnumVARIANT, each.putVoid());
  if (FAILED(result)) return result;

  VARIANT item;
  VariantInit(&item);
  while (each->Next(1, &item, nullptr) == S_OK) {
    ComPtr<INetFwRule> rule;
    OleText ruleName;
    // The name must match exactly, case included. An entry that isn't a rule or won't tell its
    // name is passed over; several rules of one name are all kept.
    if (item.vt == VT_DISPATCH && item.pdispVal != nullptr &&
        SUCCEEDED(item.pdispVal->QueryInterface(__uuidof(INetFwRule), rule.putVoid())) &&
        SUCCEEDED(rule->get_Name(ruleName.put())) && ruleName.value() == name) {
      OleText application;
      OleText ports;
      const bool hasApplication = SUCCEEDED(rule->get_ApplicationName(application.put()));
      const bool hasPorts = SUCCEEDED(rule->get_LocalPorts(ports.put()));
      found.push_back(
          {utf8FromWide(name),
           hasApplication ? std::filesystem::path(application.value()) : std::filesystem::path(),
           hasPorts ? singlePort(ports.value()) : std::uint16_t{0}});
    }
    // Next overwrites the variant without releasing what it held, so the item's reference is
    // dropped here, matched or not; `rule` holds its own.
    VariantClear(&item);
  }
  return S_OK;
}

// Fills in a fresh rule object and adds it last, so a failure at any property leaves the firewall
// as it was.
HRESULT addRule(INetFwRules& rules, const FirewallRule& rule) {
  ComPtr<INetFwRule> created;
  HRESULT result = createObject(L"HNetCfg.FWRule", created);
  if (FAILED(result)) return result;
  const OleText name(wideFromUtf8(rule.name));
  const OleText application(rule.application.wstring());
  const OleText ports(std::to_wstring(rule.port));
  const OleText grouping(L"My Group");
  // Phones and remote displays are on the driver's own network; nothing from beyond it is let in.
  const OleText remoteAddresses(L"LocalSubnet");
  // The properties in the order the firewall documents a new rule; the first failure stops.
  const std::initializer_list<std::function<HRESULT()>> steps = {
      [&] { return created->put_Name(name.get()); },
      [&] { return created->put_Description(name.get()); },
      [&] { return created->put_ApplicationName(application.get()); },
      [&] { return created->put_Protocol(kTcp); },
      [&] { return created->put_LocalPorts(ports.get()); },
      [&] { return created->put_RemoteAddresses(remoteAddresses.get()); },
      [&] { return created->put_Direction(NET_FW_RULE_DIR_IN); },
      [&] { return created->put_Enabled(VARIANT_TRUE); },
      [&] { return created->put_Grouping(grouping.get()); },
      [&] { return created->put_Profiles(kPrivateAndPublicProfiles); },
      [&] { return created->put_Action(NET_FW_ACTION_ALLOW); },
      [&] { return rules.Add(created.get()); },
  };
  for (const auto& step : steps) {
    result = step();
    if (FAILED(result)) return result;
  }
  return S_OK;
}

// The policy's rule collection, for the time of one call.
HRESULT policyRules(ComPtr<INetFwRules>& rules) {
  // The policy object is let go on return; the collection handed out keeps its own reference.
  ComPtr<INetFwPolicy2> policy;
  const HRESULT result = createObject(L"HNetCfg.FwPolicy2", policy);
  if (FAILED(result)) return result;
  return policy->get_Rules(rules.put());
}

class Win32Firewall final : public Firewall {
 public:
  FirewallRuleListing rulesNamed(const std::string& name) override {
    // Declared before the COM pointer, hence destroyed after it: the pointer must release while
    // COM still runs on this thread.
    const ComApartment apartment;
    if (FAILED(apartment.result())) return {{}, automationFailure(apartment.result())};
    ComPtr<INetFwRules> rules;
    HRESULT result = policyRules(rules);
    FirewallRuleListing listing;
    if (SUCCEEDED(result)) result = listRules(*rules.get(), wideFromUtf8(name), listing.rules);
    // Rules found before the failure are dropped, so an error comes with an empty list.
    if (FAILED(result)) return {{}, automationFailure(result)};
    return listing;
  }

  std::optional<std::string> addRules(std::span<const FirewallRule> rules) override {
    const ComApartment apartment;
    if (FAILED(apartment.result())) return automationFailure(apartment.result());
    ComPtr<INetFwRules> policy;
    HRESULT result = policyRules(policy);
    // Stops at the first failure; rules added before it stay. With the third of five refused, two
    // are registered and the last two never tried.
    for (auto rule = rules.begin(); SUCCEEDED(result) && rule != rules.end(); ++rule) {
      result = addRule(*policy.get(), *rule);
    }
    if (FAILED(result)) return automationFailure(result);
    return std::nullopt;
  }
};

}  // namespace

std::unique_ptr<Firewall> makeSystemFirewall() { return std::make_unique<Win32Firewall>(); }

}  // namespace kandrel::platform

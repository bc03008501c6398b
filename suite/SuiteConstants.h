#pragma once
// The suite's fixed names: registry paths, INI sections and files, program
// files and short codes. Shared by every program of the suite; never changed
// at run time.
#include <cstdint>

namespace suite {

// Building blocks of every path below.
inline constexpr char kMaker[] = "Velkor";
inline constexpr char kSuite[] = "Orvana";
inline constexpr char kInfo[] = "Info";
inline constexpr char kCommon[] = "Common";
inline constexpr char kQuenta[] = "Quenta";
inline constexpr char kUpdate[] = "Update";
inline constexpr char kTools[] = "Tools";
inline constexpr char kServices[] = "Services";
inline constexpr char kValueKey[] = "Key";
inline constexpr char kValuePath[] = "Path";
inline constexpr char kValueInit[] = "Init";

// Registry key paths, all under HKEY_LOCAL_MACHINE and absolute from its root.
inline constexpr char kRegMakerRoot[] = "\\SOFTWARE\\Velkor";
inline constexpr char kRegMakerTest[] = "\\SOFTWARE\\Velkortest";
inline constexpr char kRegSuiteRoot[] = "\\SOFTWARE\\Velkor\\Orvana";
inline constexpr char kRegInfo[] = "\\SOFTWARE\\Velkor\\Orvana\\Info";
inline constexpr char kRegCommon[] = "\\SOFTWARE\\Velkor\\Orvana\\Common";
inline constexpr char kRegCommonQuenta[] = "\\SOFTWARE\\Velkor\\Orvana\\Common\\Quenta";
inline constexpr char kRegCommonUpdate[] = "\\SOFTWARE\\Velkor\\Orvana\\Common\\Update";
inline constexpr char kRegCommonUpdateTools[] = "\\SOFTWARE\\Velkor\\Orvana\\Common\\Update\\Tools";
inline constexpr char kRegCommonUpdateServices[] =
    "\\SOFTWARE\\Velkor\\Orvana\\Common\\Update\\Services";
inline constexpr char kRegTools[] = "\\SOFTWARE\\Velkor\\Orvana\\Tools";
inline constexpr char kRegToolsDorvel[] = "\\SOFTWARE\\Velkor\\Orvana\\Tools\\Dorvel";
inline constexpr char kRegServices[] = "\\SOFTWARE\\Velkor\\Orvana\\Services";

// INI twins of the keys: the key's words below the suite root joined by "_";
// a tool's own section is its name.
inline constexpr char kIniInfo[] = "Info";
inline constexpr char kIniCommonQuenta[] = "Common_Quenta";
inline constexpr char kIniCommonUpdate[] = "Common_Update";
inline constexpr char kIniCommonUpdateTools[] = "Common_Update_Tools";
inline constexpr char kIniCommonUpdateServices[] = "Common_Update_Services";
inline constexpr char kIniDorvel[] = "Dorvel";

// Suite INI files: "<Windows folder>\Orvana.ini" and
// "<Program Files>\Velkor\Orvana\Common\Orvana.ini".
inline constexpr char kSuiteIniName[] = "Orvana.ini";
inline constexpr char kSuiteIniProgramFilesTail[] = "\\Velkor\\Orvana\\Common\\Orvana.ini";

// The signer an installer must carry before the updater starts it: the
// value "Publisher" under kRegCommonUpdate (INI section kIniCommonUpdate),
// else the maker's name as its code-signing certificate states it.
inline constexpr char kValuePublisher[] = "Publisher";
inline constexpr char kDefaultInstallerPublisher[] = "Velkor";

// Files of the companions.
inline constexpr char kQuentaDataFile[] = "Quenta.dat";
inline constexpr char kQuentaTitleFile[] = "Quenta.tit";
inline constexpr char kUpdateQueueFile[] = "UpdateTools.ini";
inline constexpr char kUninstallListFile[] = "UnInstall.ini";
inline constexpr char kFoldsweepListFile[] = "Foldsweep.Uni";
inline constexpr char kFoldsweepCopyPath[] = "c:\\Foldsweep.exe";

// Short codes.
inline constexpr char kMakerCode[] = "VK";
inline constexpr char kEventInstall[] = "VKINS";
inline constexpr char kEventUninstall[] = "VKUINS";
inline constexpr char kToolsIdPrefix[] = "OVT";
inline constexpr char kServicesIdPrefix[] = "OVS";
inline constexpr char kQueryOwner[] = "ow=";
inline constexpr char kQueryGroup[] = "to=";
inline constexpr char kQueryPage[] = "on=";
inline constexpr char kCodeUpdater[] = "TUP";
inline constexpr char kCodeServiceUpdate[] = "SUP";
inline constexpr char kCodeTerms[] = "LAW";
inline constexpr char kCodePay[] = "PAY";
inline constexpr char kCodeOrder[] = "ORDER";

// The maker's addresses.
inline constexpr char kMakerWebSite[] = "http://www.velkor.com.tw/";
inline constexpr char kLinkRatingWebSite[] = "http://link.velkor.com.tw/";
inline constexpr char kMessageServiceWebSite[] = "http://msg.velkor.com.tw/";
inline constexpr char kServiceMail[] = "service@velkor.com.tw";

// What ReadSuiteInteger returns when no store holds the value. A stored
// -32767 therefore reads as absent.
inline constexpr int32_t ABSENT_INTEGER = -32767;

}  // namespace suite

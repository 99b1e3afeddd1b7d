#pragma once

// Whether a feature is on for this installation.
namespace KNuboDlgHelper {

/// Backing a local document up to the cloud drive, which comes with unified sharing.
bool isBackupToCloudDriveEnabled();
bool isShareUnifiedTooltipEnabled();
bool isTurnToOnlineDocumentEnabled();
/// The status panel in its 2024 layout.
bool isTabPanel2024Enabled();
bool isTabPanelWithUploadGuide();

// Read once per process.
bool isCloudDocReadingModeEnabled();
bool isSupportDownloadApproval();
bool isVipPrivilegeInHistoryVersion();

// Cloud switches: the first answer is the value that the previous run stored.
bool isCloudDiagnosticToolEnabled();
bool isSupportCloudLoadErrPageContentBtn();

} // namespace KNuboDlgHelper

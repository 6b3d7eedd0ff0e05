#pragma once
// The in-flight control layout, on "GuiControl". At creation it sizes the on-screen controls for the device class
// (ControlSizes) and finds the control group ("AllControls"), the map ("MapButton"), the pause menu ("PauseBox") and
// the second action button ("SecondButton"); okME, called by the start-up object once the helicopter is placed,
// sizes the second button and places the instrument row. The second button shows the running mission's tool
// (ladder, bucket, magnet, rockets), on or off as the mission says.
//
// Sizes are screen pixels; WR and HR are Config::WidthRatio and Config::HeightRatio.

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/PartnerRef.h"
#include "engine/math/Rect.h"
#include "game/core/Partners.h"
#include "game/missions/MissionPartners.h"

namespace qm {
class UIImage;
}
class GuiButton;

/// The layout sizes of one device class (px).
struct ControlSizes {
  float size_Pad = 0, size_AccX = 0, size_AccY = 0;
  float size_OneBTX = 0, size_CameraX = 0, size_FireX = 0, size_FireY = 0;
  float pad_8 = 0, padY_8 = 0, pad_16 = 0, pad_20 = 0, pad_32 = 0, pad_40 = 0;

  /// Sizes from the ratios, capped by the screen's density on tablets (large or small), or the small-phone sizes.
  /// `tablet`, `miniTablet` and `mini` are the device classes of Config (at most one is set).
  static ControlSizes forDevice(float widthRatio, float heightRatio, float dpi, bool tablet, bool miniTablet,
                                bool mini);
};

class ManageGUI : public qm::Behaviour, public MissionControls, public ControlLayout {
 public:
  qm::Ref<qm::GameObject> guiLeftPad;    ///< the left touch pad ("Leftpad")
  qm::Ref<qm::GameObject> guiRightPad;   ///< the right touch pad ("RightPad")
  qm::Ref<qm::GameObject> guiCenterPad;  ///< a centre pad, when the scene has one ("CenterPad")
  qm::Rect rectPause;                    ///< px, the pause button's place
  qm::Rect rectCam;                      ///< px, the camera button's place
  qm::Ref<GuiButton> buttonBreak;        ///< the second action button's input on "SecondButton"
  qm::Ref<qm::UIImage> guiBreak;         ///< its picture
  qm::Ref<qm::GameObject> myMap;         ///< the map button ("MapButton")
  qm::Ref<qm::GameObject> AllControls;   ///< the group of on-screen controls
  qm::TextureAddress LadderOn = "ui/ladder1", LadderOff = "ui/ladder0";
  qm::TextureAddress BucketOn = "ui/bucket1", BucketOff = "ui/bucket0";
  qm::TextureAddress DockerOn = "ui/docker1", DockerOff = "ui/docker0";
  qm::TextureAddress RocketOn = "ui/rocket1", RocketOff = "ui/rocket0";
  float size_Pad = 0, size_AccX = 0, size_AccY = 0;
  float size_OneBTX = 0, size_CameraX = 0, size_FireX = 0, size_FireY = 0;
  float pad_8 = 0, padY_8 = 0, pad_16 = 0, pad_20 = 0, pad_32 = 0, pad_40 = 0;
  float posXTool = 0;       ///< px, centre of the instrument row
  float posYTool = 0;       ///< px, its top
  float size_ToolX = 0;     ///< px, one instrument's size
  bool brakeShown = false;  ///< what the light bar last asked of the second button (RefreshBreakTexture)

  // MissionControls
  void showAllControls(bool show) override;
  /// The on or off picture of the running mission's tool (by Config::currentMISSION.Type); types without a tool
  /// leave the picture as it is.
  void RefreshSecondBTTexture(bool onoff) override;
  /// Shows or hides one flight pad (guiLeftPad, guiRightPad, guiCenterPad); a pad the scene lacks is skipped.
  void showPad(Pad pad, bool show) override;
  /// The pad's centre on screen, px from the top left; (0, 0) for a pad the scene lacks.
  qm::Vec2 padPosition(Pad pad) const override;
  /// Scales "SecondButton" to 1 (shown) or 0 (hidden), as the mission manager does when a mission starts.
  void showSecondButton(bool show) override;
  /// size_OneBTX, px.
  float buttonSize() const override { return size_OneBTX; }
  // ControlLayout
  void okME() override;
  /// Kept for the light bar: the second button has no picture of its own outside a mission's tool.
  void RefreshBreakTexture(bool showBrake) override;
  ToolLayout toolLayout() const override { return {posXTool, posYTool, size_ToolX, pad_8, padY_8}; }

  /// The picture the second button shows for a mission type, on or off; null for a type without a tool.
  const qm::TextureAddress* secondButtonPicture(int type, bool on) const;

 protected:
  void awake() override;

 private:
  qm::GameObject* padObject(Pad pad) const;

  qm::PartnerRef<MapScreen> map_;
  qm::PartnerRef<PauseMenu> pauseMenu_;
};

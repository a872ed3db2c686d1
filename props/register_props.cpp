/*
 * Enters the prop behaviours into the global reflection registry under text names. A single
 * function does this behind a run-once flag, and the lines are independent of one another, grouped
 * by theme for reading. Because add is a template over the class, the headers of the listed
 * classes are included here; a new behaviour needs both its include and its own line.
 */
#include "props/register_props.h"

#include "platform/core/registry.h"
#include "props/alertcap.h"
#include "props/alpha_controll.h"
#include "props/animation_player.h"
#include "props/animator_player.h"
#include "props/arrow_pointer.h"
#include "props/asiignmentpointtrig.h"
#include "props/audio.h"
#include "props/audio_player.h"
#include "props/bath.h"
#include "props/bullet.h"
#include "props/button_click.h"
#include "props/cageon.h"
#include "props/camera_follow.h"
#include "props/camera_holder.h"
#include "props/cameraefectlvl1.h"
#include "props/changeenv.h"
#include "props/changeskybox.h"
#include "props/checkup.h"
#include "props/cloth.h"
#include "props/cloud_behav.h"
#include "props/cloud_self.h"
#include "props/collision_stay.h"
#include "props/collisions.h"
#include "props/controloff.h"
#include "props/controlsoff.h"
#include "props/cursor_lock_hide.h"
#include "props/de_activator.h"
#include "props/directionarrow.h"
#include "props/doorclose.h"
#include "props/doorclosetrig.h"
#include "props/dooropening.h"
#include "props/dooropentrig.h"
#include "props/dynamic_lights_activator.h"
#include "props/elevator.h"
#include "props/enemysight.h"
#include "props/exit.h"
#include "props/exit1.h"
#include "props/failtrig.h"
#include "props/firealarm.h"
#include "props/firstaidgive.h"
#include "props/followeroff.h"
#include "props/footstepsinitiate.h"
#include "props/forbtnslidercheck.h"
#include "props/fuseplce.h"
#include "props/gogles.h"
#include "props/horroaudio_timer.h"
#include "props/jailbrak.h"
#include "props/keypick.h"
#include "props/lastmission.h"
#include "props/levelthingsworking.h"
#include "props/light_activator.h"
#include "props/look_at_camera.h"
#include "props/lookat.h"
#include "props/lvfaburn.h"
#include "props/material_change.h"
#include "props/movement.h"
#include "props/navigate_to_target.h"
#include "props/navmesh.h"
#include "props/offcontroll.h"
#include "props/onclick_boutton.h"
#include "props/oven.h"
#include "props/patrol.h"
#include "props/pedofilesidentify.h"
#include "props/play_anim_on_ui_button.h"
#include "props/player.h"
#include "props/player_controller.h"
#include "props/policealarm.h"
#include "props/progresbar.h"
#include "props/quizcontrols.h"
#include "props/revolveingg.h"
#include "props/rotate.h"
#include "props/rotation.h"
#include "props/sample_nav_mesh.h"
#include "props/sound_player.h"
#include "props/start_navmesh.h"
#include "props/switchcontrols.h"
#include "props/test_mera_ch.h"
#include "props/thiefdetector.h"
#include "props/vcontroloff.h"

namespace mg {

void registerPropsTypes() {
    // A function-local static keeps its value between calls, which is what lets a second call
    // leave before it reaches the registry.
    static bool done = false;
    if (done) return;
    // Set before the first addition, so a call made while the list is still being worked through
    // returns at once too.
    done = true;
    // Bound by reference: a copy would collect the entries and be lost when the function returns.
    Registry& r = Registry::global();
    // Doors, exits and trigger zones
    r.add<doorclose>("doorclose");
    // The text name is passed separately from the class, so renaming the C++ class does not change
    // the registered name. Throughout this list the two are spelled alike, including case.
    r.add<doorclosetrig>("doorclosetrig");
    r.add<dooropening>("dooropening");
    r.add<dooropentrig>("dooropentrig");
    r.add<jailbrak>("jailbrak");
    r.add<oven>("oven");
    r.add<keypick>("keypick");
    r.add<failtrig>("failtrig");
    r.add<alertcap>("alertcap");
    r.add<lvfaburn>("lvfaburn");
    r.add<thiefdetector>("thiefdetector");
    r.add<firealarm>("firealarm");
    // Unlike thiefdetector above, this class has no trigger handler; its sound is started and
    // paused through its two ops.
    r.add<policealarm>("policealarm");
    r.add<asiignmentpointtrig>("asiignmentpointtrig");
    r.add<changeenv>("changeenv");
    r.add<directionarrow>("directionarrow");
    r.add<levelthingsworking>("levelthingsworking");
    r.add<elevator>("elevator");
    // Inside namespace mg this name finds the component class, which hides the C library function
    // exit.
    r.add<exit>("exit");
    r.add<exit1>("exit1");
    // Control toggles, player and camera behaviours
    r.add<controloff>("controloff");
    // controloff, offcontroll, controlsoff and vcontroloff are four separate classes. Exchanging
    // two of their strings would still compile, so check class and text together when editing.
    r.add<offcontroll>("offcontroll");
    r.add<controlsoff>("controlsoff");
    r.add<vcontroloff>("vcontroloff");
    r.add<footstepsinitiate>("footstepsinitiate");
    r.add<CameraFollow>("CameraFollow");
    r.add<LookAtCamera>("LookAtCamera");
    r.add<Lookat>("Lookat");
    r.add<CursorLockHide>("CursorLockHide");
    r.add<Player>("Player");
    r.add<test_mera_ch>("test_mera_ch");
    // The three navmesh names here capitalise differently (navmesh, startNavmesh, SampleNavMesh),
    // and the text follows each class exactly.
    r.add<navmesh>("navmesh");
    r.add<startNavmesh>("startNavmesh");
    r.add<SampleNavMesh>("SampleNavMesh");
    // Not related to Player by inheritance: both derive directly from Component and are registered
    // separately.
    r.add<PlayerController>("PlayerController");
    r.add<Movement>("Movement");
    r.add<ArrowPointer>("ArrowPointer");
    r.add<CameraHolder>("CameraHolder");
    r.add<patrol>("patrol");
    r.add<NavigateToTarget>("NavigateToTarget");
    // Activators and small behaviours
    r.add<AnimationPlayer>("AnimationPlayer");
    r.add<AudioPlayer>("AudioPlayer");
    r.add<HorroaudioTimer>("HorroaudioTimer");
    // SoundPlayer and play_anim_on_ui_button both declare a delayed method with callsLater in
    // their reflect functions.
    r.add<SoundPlayer>("SoundPlayer");
    r.add<LightActivator>("LightActivator");
    r.add<DynamicLightsActivator>("DynamicLightsActivator");
    r.add<DeActivator>("DeActivator");
    r.add<Collisions>("Collisions");
    r.add<CollisionStay>("CollisionStay");
    r.add<Cloth>("Cloth");
    r.add<Bullet>("Bullet");
    r.add<MaterialChange>("MaterialChange");
    r.add<play_anim_on_ui_button>("play_anim_on_ui_button");
    r.add<ButtonClick>("ButtonClick");
    // rotate and rotation share spinAboutOwnY; the first exposes a speed field, the second has a
    // fixed rate and no fields.
    r.add<rotate>("rotate");
    r.add<rotation>("rotation");
    r.add<revolveingg>("revolveingg");
    r.add<progresbar>("progresbar");
    r.add<changeskybox>("changeskybox");
    r.add<cameraefectlvl1>("cameraefectlvl1");
    r.add<cloud_behav>("cloud_behav");
    r.add<cloud_self>("cloud_self");
    r.add<AlphaControll>("AlphaControll");
    r.add<enemysight>("enemysight");
    r.add<forbtnslidercheck>("forbtnslidercheck");
    // A different class from AnimationPlayer at the head of this group, with its own header.
    r.add<AnimatorPlayer>("AnimatorPlayer");
    r.add<audio>("audio");
    r.add<bath>("bath");
    r.add<checkup>("checkup");
    // Registered although it has no fields or ops, because levels refer to it by name.
    r.add<quizcontrols>("quizcontrols");
    // Small story episodes
    r.add<cageon>("cageon");
    r.add<followeroff>("followeroff");
    r.add<pedofilesidentify>("pedofilesidentify");
    r.add<gogles>("gogles");
    // This class overrides neither start nor update, so it acts only when one of its ops is
    // called.
    r.add<switchcontrols>("switchcontrols");
    r.add<OnclickBoutton>("OnclickBoutton");
    r.add<firstaidgive>("firstaidgive");
    r.add<fuseplce>("fuseplce");
    r.add<lastmission>("lastmission");
}

}  // namespace mg

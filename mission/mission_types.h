#pragma once
// Small value types shared by the mission classes and the episodes that report to them.
#include "platform/core/field_type.h"

namespace mg {

// Whether the player walks or drives; held by LevelManager.
enum class PlayerState { onFoot = 0, onRide = 1 };
MG_ENUM_NAMES(PlayerState, {"onFoot", PlayerState::onFoot}, {"onRide", PlayerState::onRide});

// When a trigger volume acts, and who may set it off.
enum class TriggerType { Enter = 0, Stay = 1, Exit = 2 };
MG_ENUM_NAMES(TriggerType, {"Enter", TriggerType::Enter}, {"Stay", TriggerType::Stay}, {"Exit", TriggerType::Exit});
enum class Trigger { Player = 0, Vehicle = 1 };
MG_ENUM_NAMES(Trigger, {"Player", Trigger::Player}, {"Vehicle", Trigger::Vehicle});

// Whether the running level has been decided, and how; held by LevelManager.
enum class LevelOutcome { Undecided = 0, Won = 1, Lost = 2 };
MG_ENUM_NAMES(LevelOutcome,
              {"Undecided", LevelOutcome::Undecided}, {"Won", LevelOutcome::Won}, {"Lost", LevelOutcome::Lost});

}  // namespace mg

#pragma once
// Small value types shared by the mission classes and the episodes that report to them.
namespace mg {

// Whether the player walks or drives; held by LevelManager.
enum class PlayerState { onFoot = 0, onRide = 1 };

// When a trigger volume acts, and who may set it off.
enum class TriggerType { Enter = 0, Stay = 1, Exit = 2 };
enum class Trigger { Player = 0, Vehicle = 1 };

// Whether the running level has been decided, and how; held by LevelManager.
enum class LevelOutcome { Undecided = 0, Won = 1, Lost = 2 };

}  // namespace mg

#pragma once
// The check that every button of a scene names an operation its component class has: a misspelt operation is a
// problem of the scene at its place in the file, not a silent button at run time.
namespace mg {

void addButtonOperationCheck();

}  // namespace mg

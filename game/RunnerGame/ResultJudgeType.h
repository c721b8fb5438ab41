#pragma once
// The two ways a level can be judged; the game judges by KillEnemy.
enum class ResultJudgeType { SaveWidgets = 0, KillEnemy = 1 };

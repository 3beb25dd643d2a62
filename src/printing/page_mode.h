#pragma once
// Whether the pages of a run of several get problems of their own or all
// repeat the first page's.
enum class PageMode { EachDifferent, AllTheSame };

// The program's side of expanded memory: finding the manager and the five
// manager calls the printer engine makes.
#pragma once
#include <cstdint>

// True when the 67h vector leads to a driver named "EMMXXXX0"; calls no manager function.
bool emsPresent();
// Each returns the manager's status (0 = success); outputs are valid only on 0.
uint8_t emsPageFrame(uint16_t& segment);
uint8_t emsPageCounts(uint16_t& total, uint16_t& free);
uint8_t emsAllocate(uint16_t count, uint16_t& handle);
uint8_t emsMapPage(uint16_t handle, uint16_t logicalPage, uint8_t physicalPage);
uint8_t emsFree(uint16_t handle);
// The bytes at segment:0 of the page frame as mapped now.
uint8_t* emsFrameAddress(uint16_t segment);
